<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="1001">
        <source>You can show at most two columns in each box. Remove one before you add another.</source>
        <translation>You can show at most two columns in each box. Remove one before you add another.</translation>
    </message>
    <message id="1002">
        <source>Please enter the path of an existing data file, or click Browse to pick one.</source>
        <translation>Please enter the path of an existing data file, or click Browse to pick one.</translation>
    </message>
    <message id="1003">
        <source>The new data file was saved as</source>
        <translation>The new data file was saved as</translation>
    </message>
    <message id="1004">
        <source>but it could not be opened for editing with</source>
        <translation>but it could not be opened for editing with</translation>
    </message>
    <message id="1005">
        <source>Please enter the name and folder of the new text file.</source>
        <translation>Please enter the name and folder of the new text file.</translation>
    </message>
    <message id="1008">
        <source>The whole chart is drawn on one page, scaled to fit the drawing.</source>
        <translation>The whole chart is drawn on one page, scaled to fit the drawing.</translation>
    </message>
    <message id="1009">
        <source>The wizard creates a new Excel workbook with the right columns and opens it, so that you can type in your staff.</source>
        <translation>The wizard creates a new Excel workbook with the right columns and opens it, so that you can type in your staff.</translation>
    </message>
    <message id="1011">
        <source>The chart is drawn at full size on one page, however large it grows.</source>
        <translation>The chart is drawn at full size on one page, however large it grows.</translation>
    </message>
    <message id="1012">
        <source>The wizard reads your staff from an existing text file or Excel workbook.</source>
        <translation>The wizard reads your staff from an existing text file or Excel workbook.</translation>
    </message>
    <message id="1013">
        <source>A new page starts after every few levels; the manager at the bottom of a page heads the next one.</source>
        <translation>A new page starts after every few levels; the manager at the bottom of a page heads the next one.</translation>
    </message>
    <message id="1014">
        <source>No data source: the wizard draws a small sample chart that you can change afterwards.</source>
        <translation>No data source: the wizard draws a small sample chart that you can change afterwards.</translation>
    </message>
    <message id="1015">
        <source>Only the top few levels of the organisation are drawn.</source>
        <translation>Only the top few levels of the organisation are drawn.</translation>
    </message>
    <message id="1017">
        <source>The wizard creates a new text file with the right header line and opens it, so that you can type in your staff.</source>
        <translation>The wizard creates a new text file with the right header line and opens it, so that you can type in your staff.</translation>
    </message>
    <message id="1019">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="1020">
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message id="1021">
        <source>Org Chart</source>
        <translation>Org Chart</translation>
    </message>
    <message id="1022">
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message id="1023">
        <source>Org Chart Wizard...</source>
        <translation>Org Chart Wizard...</translation>
    </message>
    <message id="1024">
        <source>Tavlen Org Chart Wizard</source>
        <translation>Tavlen Org Chart Wizard</translation>
    </message>
    <message id="1025">
        <source>Open Data File</source>
        <translation>Open Data File</translation>
    </message>
    <message id="1026">
        <source>Data files (*.csv *.txt *.xls *.xlsx);;Text files (*.csv *.txt);;Excel workbooks (*.xls *.xlsx);;All files (*)</source>
        <translation>Data files (*.csv *.txt *.xls *.xlsx);;Text files (*.csv *.txt);;Excel workbooks (*.xls *.xlsx);;All files (*)</translation>
    </message>
    <message id="1027">
        <source>Manager</source>
        <translation>Manager</translation>
    </message>
    <message id="1028">
        <source>Department</source>
        <translation>Department</translation>
    </message>
    <message id="1029">
        <source>Tools</source>
        <translation>Tools</translation>
    </message>
    <message id="1030">
        <source>The data file cannot be found. Please check the path and try again.</source>
        <translation>The data file cannot be found. Please check the path and try again.</translation>
    </message>
    <message id="1031">
        <source>The data file holds no staff table. An Excel workbook needs a sheet or range named "Employee Database".</source>
        <translation>The data file holds no staff table. An Excel workbook needs a sheet or range named "Employee Database".</translation>
    </message>
    <message id="1032">
        <source>This symbol could not be placed</source>
        <translation>This symbol could not be placed</translation>
    </message>
    <message id="1033">
        <source>Welcome to the Org Chart Wizard</source>
        <translation>Welcome to the Org Chart Wizard</translation>
    </message>
    <message id="1034">
        <source>This wizard draws an organisation chart from a list of your staff. Every person gets a box, and every manager is joined to the people who report to them.</source>
        <translation>This wizard draws an organisation chart from a list of your staff. Every person gets a box, and every manager is joined to the people who report to them.</translation>
    </message>
    <message id="1035">
        <source>Click Next to choose where your staff list comes from.</source>
        <translation>Click Next to choose where your staff list comes from.</translation>
    </message>
    <message id="1036">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="1037">
        <source>&lt; Back</source>
        <translation>&lt; Back</translation>
    </message>
    <message id="1038">
        <source>Next &gt;</source>
        <translation>Next &gt;</translation>
    </message>
    <message id="1039">
        <source>Finish</source>
        <translation>Finish</translation>
    </message>
    <message id="1040">
        <source>Choose a Data Source</source>
        <translation>Choose a Data Source</translation>
    </message>
    <message id="1041">
        <source>No data source (draw a sample chart)</source>
        <translation>No data source (draw a sample chart)</translation>
    </message>
    <message id="1042">
        <source>Create a new text data file</source>
        <translation>Create a new text data file</translation>
    </message>
    <message id="1043">
        <source>Create a new Excel data file</source>
        <translation>Create a new Excel data file</translation>
    </message>
    <message id="1044">
        <source>Use an existing data file</source>
        <translation>Use an existing data file</translation>
    </message>
    <message id="1045">
        <source>Data file:</source>
        <translation>Data file:</translation>
    </message>
    <message id="1046">
        <source>Example: ~/Documents/staff.csv</source>
        <translation>Example: ~/Documents/staff.csv</translation>
    </message>
    <message id="1047">
        <source>Browse...</source>
        <translation>Browse...</translation>
    </message>
    <message id="1048">
        <source>Example: ~/Documents/new-staff.csv</source>
        <translation>Example: ~/Documents/new-staff.csv</translation>
    </message>
    <message id="1049">
        <source>New text file:</source>
        <translation>New text file:</translation>
    </message>
    <message id="1051">
        <source>The wizard creates a text file that holds one header line:</source>
        <translation>The wizard creates a text file that holds one header line:</translation>
    </message>
    <message id="1052">
        <source>Name, Reports To, Position, Department, Telephone, Symbol</source>
        <translation>Name, Reports To, Position, Department, Telephone, Symbol</translation>
    </message>
    <message id="1053">
        <source>Below it, write one line per person. Under "Reports To" put the name of their manager; leave it empty for the person at the top.</source>
        <translation>Below it, write one line per person. Under "Reports To" put the name of their manager; leave it empty for the person at the top.</translation>
    </message>
    <message id="1054">
        <source>Click Finish to create the file and open it in your text editor. Run the wizard again once your list is ready.</source>
        <translation>Click Finish to create the file and open it in your text editor. Run the wizard again once your list is ready.</translation>
    </message>
    <message id="1056">
        <source>The wizard opens a new Excel workbook made from the Tavlen data source template.</source>
        <translation>The wizard opens a new Excel workbook made from the Tavlen data source template.</translation>
    </message>
    <message id="1057">
        <source>Type one row per person. Under "Reports To" put the name of their manager; leave it empty for the person at the top.</source>
        <translation>Type one row per person. Under "Reports To" put the name of their manager; leave it empty for the person at the top.</translation>
    </message>
    <message id="1058">
        <source>Click Finish to open the workbook. Save it, then run the wizard again to draw your chart.</source>
        <translation>Click Finish to open the workbook. Save it, then run the wizard again to draw your chart.</translation>
    </message>
    <message id="1059">
        <source>Choose the Top of the Chart</source>
        <translation>Choose the Top of the Chart</translation>
    </message>
    <message id="1060">
        <source>Draw the whole organisation</source>
        <translation>Draw the whole organisation</translation>
    </message>
    <message id="1061">
        <source>Choose What Each Box Shows</source>
        <translation>Choose What Each Box Shows</translation>
    </message>
    <message id="1062">
        <source>Pick up to two columns of your data. Their values become the two lines of text in every box.</source>
        <translation>Pick up to two columns of your data. Their values become the two lines of text in every box.</translation>
    </message>
    <message id="1063">
        <source>Available columns:</source>
        <translation>Available columns:</translation>
    </message>
    <message id="1064">
        <source>Shown in each box:</source>
        <translation>Shown in each box:</translation>
    </message>
    <message id="1065">
        <source>Add &gt;</source>
        <translation>Add &gt;</translation>
    </message>
    <message id="1066">
        <source>&lt; Remove</source>
        <translation>&lt; Remove</translation>
    </message>
    <message id="1067">
        <source>Move Up</source>
        <translation>Move Up</translation>
    </message>
    <message id="1068">
        <source>Move Down</source>
        <translation>Move Down</translation>
    </message>
    <message id="1069">
        <source>Use Defaults</source>
        <translation>Use Defaults</translation>
    </message>
    <message id="1070">
        <source>Choose How to Split the Chart into Pages</source>
        <translation>Choose How to Split the Chart into Pages</translation>
    </message>
    <message id="1071">
        <source>Large organisations seldom fit on one page. Choose how the wizard spreads the chart over pages.</source>
        <translation>Large organisations seldom fit on one page. Choose how the wizard spreads the chart over pages.</translation>
    </message>
    <message id="1072">
        <source>Fit the chart on one page</source>
        <translation>Fit the chart on one page</translation>
    </message>
    <message id="1073">
        <source>Start a new page after</source>
        <translation>Start a new page after</translation>
    </message>
    <message id="1074">
        <source>Draw only the top</source>
        <translation>Draw only the top</translation>
    </message>
    <message id="1075">
        <source>Ignore the page size</source>
        <translation>Ignore the page size</translation>
    </message>
    <message id="1076">
        <source>levels</source>
        <translation>levels</translation>
    </message>
    <message id="1081">
        <source>Finished!</source>
        <translation>Finished!</translation>
    </message>
    <message id="1082">
        <source>The wizard has everything it needs. Click Finish to draw your organisation chart.</source>
        <translation>The wizard has everything it needs. Click Finish to draw your organisation chart.</translation>
    </message>
    <message id="1083">
        <source>Your organisation:</source>
        <translation>Your organisation:</translation>
    </message>
    <message id="1084">
        <source>Draws an organisation chart from a staff list, step by step.</source>
        <translation>Draws an organisation chart from a staff list, step by step.</translation>
    </message>
    <message id="1085">
        <source>Left out or worth a look:</source>
        <translation>Left out or worth a look:</translation>
    </message>
    <message id="1086">
        <source>This file already holds data:</source>
        <translation>This file already holds data:</translation>
    </message>
    <message id="1087">
        <source>Replace it with a new, empty staff list?</source>
        <translation>Replace it with a new, empty staff list?</translation>
    </message>
    <message id="1088">
        <source>The workbook template cannot be found:</source>
        <translation>The workbook template cannot be found:</translation>
    </message>
    <message id="1089">
        <source>No spreadsheet program on this computer opens Excel workbooks (.xls). Install one, or choose a new text data file instead.</source>
        <translation>No spreadsheet program on this computer opens Excel workbooks (.xls). Install one, or choose a new text data file instead.</translation>
    </message>
    <message id="1090">
        <source>The spreadsheet program could not be started:</source>
        <translation>The spreadsheet program could not be started:</translation>
    </message>
    <message id="1091">
        <source>Drawing the organisation chart...</source>
        <translation>Drawing the organisation chart...</translation>
    </message>
    <message id="1092">
        <source>The data file has no column named</source>
        <translation>The data file has no column named</translation>
    </message>
    <message id="1101">
        <source>continued on page %1</source>
        <translation>continued on page %1</translation>
    </message>
    <message id="1102">
        <source>from page %1: %2</source>
        <translation>from page %1: %2</translation>
    </message>
    <message id="1103">
        <source>Page %1 of %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message id="1120">
        <source>Cut by team onto pages of</source>
        <translation>Cut by team onto pages of</translation>
    </message>
    <message id="1121">
        <source>Compact teams: people without reports in columns</source>
        <translation>Compact teams: people without reports in columns</translation>
    </message>
    <message id="1122">
        <source>The chart is cut by team onto pages of the chosen paper, every box at its own size. A team that does not fit goes on a page of its own, and the pages say where each team continues.</source>
        <translation>The chart is cut by team onto pages of the chosen paper, every box at its own size. A team that does not fit goes on a page of its own, and the pages say where each team continues.</translation>
    </message>
    <message id="1123">
        <source>%1 landscape</source>
        <translation>%1 landscape</translation>
    </message>
    <message id="1124">
        <source>%1 portrait</source>
        <translation>%1 portrait</translation>
    </message>
</context>
</TS>
