<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name></name>
    <message id="1001">
        <source>You can show at most two columns in each box. Remove one before you add another.</source>
        <translation>Jedes Feld zeigt höchstens zwei Spalten. Entfernen Sie zuerst eine, bevor Sie eine weitere hinzufügen.</translation>
    </message>
    <message id="1002">
        <source>Please enter the path of an existing data file, or click Browse to pick one.</source>
        <translation>Bitte geben Sie den Pfad einer vorhandenen Datendatei ein, oder wählen Sie sie mit „Durchsuchen“ aus.</translation>
    </message>
    <message id="1003">
        <source>The new data file was saved as</source>
        <translation>Die neue Datendatei wurde gespeichert als</translation>
    </message>
    <message id="1004">
        <source>but it could not be opened for editing with</source>
        <translation>konnte aber nicht zum Bearbeiten geöffnet werden mit</translation>
    </message>
    <message id="1005">
        <source>Please enter the name and folder of the new text file.</source>
        <translation>Bitte geben Sie Namen und Ordner der neuen Textdatei ein.</translation>
    </message>
    <message id="1008">
        <source>The whole chart is drawn on one page, scaled to fit the drawing.</source>
        <translation>Das ganze Organigramm wird auf eine Seite gezeichnet und passend verkleinert.</translation>
    </message>
    <message id="1009">
        <source>The wizard creates a new Excel workbook with the right columns and opens it, so that you can type in your staff.</source>
        <translation>Der Assistent legt eine neue Excel-Arbeitsmappe mit den richtigen Spalten an und öffnet sie, damit Sie Ihre Mitarbeiter eintragen können.</translation>
    </message>
    <message id="1011">
        <source>The chart is drawn at full size on one page, however large it grows.</source>
        <translation>Das Organigramm wird in voller Größe auf eine Seite gezeichnet, ganz gleich, wie groß es wird.</translation>
    </message>
    <message id="1012">
        <source>The wizard reads your staff from an existing text file or Excel workbook.</source>
        <translation>Der Assistent liest Ihre Mitarbeiter aus einer vorhandenen Textdatei oder Excel-Arbeitsmappe.</translation>
    </message>
    <message id="1013">
        <source>A new page starts after every few levels; the manager at the bottom of a page heads the next one.</source>
        <translation>Nach einigen Ebenen beginnt eine neue Seite; die Führungskraft unten auf einer Seite steht oben auf der nächsten.</translation>
    </message>
    <message id="1014">
        <source>No data source: the wizard draws a small sample chart that you can change afterwards.</source>
        <translation>Keine Datenquelle: Der Assistent zeichnet ein kleines Beispiel-Organigramm, das Sie danach ändern können.</translation>
    </message>
    <message id="1015">
        <source>Only the top few levels of the organisation are drawn.</source>
        <translation>Nur die obersten Ebenen der Organisation werden gezeichnet.</translation>
    </message>
    <message id="1017">
        <source>The wizard creates a new text file with the right header line and opens it, so that you can type in your staff.</source>
        <translation>Der Assistent legt eine neue Textdatei mit der richtigen Kopfzeile an und öffnet sie, damit Sie Ihre Mitarbeiter eintragen können.</translation>
    </message>
    <message id="1019">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="1020">
        <source>Title</source>
        <translation>Funktion</translation>
    </message>
    <message id="1021">
        <source>Org Chart</source>
        <translation>Organigramm</translation>
    </message>
    <message id="1022">
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message id="1023">
        <source>Org Chart Wizard...</source>
        <translation>Organigramm-Assistent...</translation>
    </message>
    <message id="1024">
        <source>Tavlen Org Chart Wizard</source>
        <translation>Tavlen Organigramm-Assistent</translation>
    </message>
    <message id="1025">
        <source>Open Data File</source>
        <translation>Datendatei öffnen</translation>
    </message>
    <message id="1026">
        <source>Data files (*.csv *.txt *.xls *.xlsx);;Text files (*.csv *.txt);;Excel workbooks (*.xls *.xlsx);;All files (*)</source>
        <translation>Datendateien (*.csv *.txt *.xls *.xlsx);;Textdateien (*.csv *.txt);;Excel-Arbeitsmappen (*.xls *.xlsx);;Alle Dateien (*)</translation>
    </message>
    <message id="1027">
        <source>Manager</source>
        <translation>Führungskraft</translation>
    </message>
    <message id="1028">
        <source>Department</source>
        <translation>Abteilung</translation>
    </message>
    <message id="1029">
        <source>Tools</source>
        <translation>Extras</translation>
    </message>
    <message id="1030">
        <source>The data file cannot be found. Please check the path and try again.</source>
        <translation>Die Datendatei wurde nicht gefunden. Bitte prüfen Sie den Pfad, und versuchen Sie es erneut.</translation>
    </message>
    <message id="1031">
        <source>The data file holds no staff table. An Excel workbook needs a sheet or range named "Employee Database".</source>
        <translation>Die Datendatei enthält keine Mitarbeitertabelle. Eine Excel-Arbeitsmappe braucht ein Blatt oder einen Bereich namens „Employee Database“.</translation>
    </message>
    <message id="1032">
        <source>This symbol could not be placed</source>
        <translation>Dieses Symbol konnte nicht platziert werden</translation>
    </message>
    <message id="1033">
        <source>Welcome to the Org Chart Wizard</source>
        <translation>Willkommen beim Organigramm-Assistenten</translation>
    </message>
    <message id="1034">
        <source>This wizard draws an organisation chart from a list of your staff. Every person gets a box, and every manager is joined to the people who report to them.</source>
        <translation>Dieser Assistent zeichnet ein Organigramm aus einer Liste Ihrer Mitarbeiter. Jede Person erhält ein Feld, und jede Führungskraft wird mit den Personen verbunden, die ihr unterstellt sind.</translation>
    </message>
    <message id="1035">
        <source>Click Next to choose where your staff list comes from.</source>
        <translation>Klicken Sie auf „Weiter“, um zu wählen, woher Ihre Mitarbeiterliste kommt.</translation>
    </message>
    <message id="1036">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="1037">
        <source>&lt; Back</source>
        <translation>&lt; Zurück</translation>
    </message>
    <message id="1038">
        <source>Next &gt;</source>
        <translation>Weiter &gt;</translation>
    </message>
    <message id="1039">
        <source>Finish</source>
        <translation>Fertig stellen</translation>
    </message>
    <message id="1040">
        <source>Choose a Data Source</source>
        <translation>Datenquelle wählen</translation>
    </message>
    <message id="1041">
        <source>No data source (draw a sample chart)</source>
        <translation>Keine Datenquelle (Beispiel zeichnen)</translation>
    </message>
    <message id="1042">
        <source>Create a new text data file</source>
        <translation>Neue Text-Datendatei anlegen</translation>
    </message>
    <message id="1043">
        <source>Create a new Excel data file</source>
        <translation>Neue Excel-Datendatei anlegen</translation>
    </message>
    <message id="1044">
        <source>Use an existing data file</source>
        <translation>Vorhandene Datendatei verwenden</translation>
    </message>
    <message id="1045">
        <source>Data file:</source>
        <translation>Datendatei:</translation>
    </message>
    <message id="1046">
        <source>Example: ~/Documents/staff.csv</source>
        <translation>Beispiel: ~/Dokumente/mitarbeiter.csv</translation>
    </message>
    <message id="1047">
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message id="1048">
        <source>Example: ~/Documents/new-staff.csv</source>
        <translation>Beispiel: ~/Dokumente/neue-mitarbeiter.csv</translation>
    </message>
    <message id="1049">
        <source>New text file:</source>
        <translation>Neue Textdatei:</translation>
    </message>
    <message id="1051">
        <source>The wizard creates a text file that holds one header line:</source>
        <translation>Der Assistent legt eine Textdatei mit einer Kopfzeile an:</translation>
    </message>
    <message id="1052">
        <source>Name, Reports To, Position, Department, Telephone, Symbol</source>
        <translation>Name, Reports To, Position, Department, Telephone, Symbol</translation>
    </message>
    <message id="1053">
        <source>Below it, write one line per person. Under "Reports To" put the name of their manager; leave it empty for the person at the top.</source>
        <translation>Schreiben Sie darunter eine Zeile pro Person. Tragen Sie unter „Reports To“ den Namen der Führungskraft ein; lassen Sie das Feld für die oberste Person leer.</translation>
    </message>
    <message id="1054">
        <source>Click Finish to create the file and open it in your text editor. Run the wizard again once your list is ready.</source>
        <translation>Klicken Sie auf „Fertig stellen“, um die Datei anzulegen und im Texteditor zu öffnen. Starten Sie den Assistenten erneut, sobald Ihre Liste fertig ist.</translation>
    </message>
    <message id="1056">
        <source>The wizard opens a new Excel workbook made from the Tavlen data source template.</source>
        <translation>Der Assistent öffnet eine neue Excel-Arbeitsmappe aus der Tavlen-Datenquellenvorlage.</translation>
    </message>
    <message id="1057">
        <source>Type one row per person. Under "Reports To" put the name of their manager; leave it empty for the person at the top.</source>
        <translation>Tragen Sie eine Zeile pro Person ein. Schreiben Sie unter „Reports To“ den Namen der Führungskraft; lassen Sie das Feld für die oberste Person leer.</translation>
    </message>
    <message id="1058">
        <source>Click Finish to open the workbook. Save it, then run the wizard again to draw your chart.</source>
        <translation>Klicken Sie auf „Fertig stellen“, um die Arbeitsmappe zu öffnen. Speichern Sie sie, und starten Sie den Assistenten erneut, um Ihr Organigramm zu zeichnen.</translation>
    </message>
    <message id="1059">
        <source>Choose the Top of the Chart</source>
        <translation>Spitze des Organigramms wählen</translation>
    </message>
    <message id="1060">
        <source>Draw the whole organisation</source>
        <translation>Die ganze Organisation zeichnen</translation>
    </message>
    <message id="1061">
        <source>Choose What Each Box Shows</source>
        <translation>Inhalt der Felder wählen</translation>
    </message>
    <message id="1062">
        <source>Pick up to two columns of your data. Their values become the two lines of text in every box.</source>
        <translation>Wählen Sie bis zu zwei Spalten Ihrer Daten. Ihre Werte werden die beiden Textzeilen jedes Feldes.</translation>
    </message>
    <message id="1063">
        <source>Available columns:</source>
        <translation>Verfügbare Spalten:</translation>
    </message>
    <message id="1064">
        <source>Shown in each box:</source>
        <translation>In jedem Feld:</translation>
    </message>
    <message id="1065">
        <source>Add &gt;</source>
        <translation>Hinzufügen &gt;</translation>
    </message>
    <message id="1066">
        <source>&lt; Remove</source>
        <translation>&lt; Entfernen</translation>
    </message>
    <message id="1067">
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message id="1068">
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message id="1069">
        <source>Use Defaults</source>
        <translation>Standard</translation>
    </message>
    <message id="1070">
        <source>Choose How to Split the Chart into Pages</source>
        <translation>Aufteilung auf Seiten wählen</translation>
    </message>
    <message id="1071">
        <source>Large organisations seldom fit on one page. Choose how the wizard spreads the chart over pages.</source>
        <translation>Große Organisationen passen selten auf eine Seite. Wählen Sie, wie der Assistent das Organigramm auf Seiten verteilt.</translation>
    </message>
    <message id="1072">
        <source>Fit the chart on one page</source>
        <translation>Organigramm auf eine Seite einpassen</translation>
    </message>
    <message id="1073">
        <source>Start a new page after</source>
        <translation>Neue Seite nach</translation>
    </message>
    <message id="1074">
        <source>Draw only the top</source>
        <translation>Nur die obersten</translation>
    </message>
    <message id="1075">
        <source>Ignore the page size</source>
        <translation>Seitengröße nicht beachten</translation>
    </message>
    <message id="1076">
        <source>levels</source>
        <translation>Ebenen</translation>
    </message>
    <message id="1081">
        <source>Finished!</source>
        <translation>Fertig!</translation>
    </message>
    <message id="1082">
        <source>The wizard has everything it needs. Click Finish to draw your organisation chart.</source>
        <translation>Der Assistent hat alles, was er braucht. Klicken Sie auf „Fertig stellen“, um Ihr Organigramm zu zeichnen.</translation>
    </message>
    <message id="1083">
        <source>Your organisation:</source>
        <translation>Ihre Organisation:</translation>
    </message>
    <message id="1084">
        <source>Draws an organisation chart from a staff list, step by step.</source>
        <translation>Zeichnet Schritt für Schritt ein Organigramm aus einer Mitarbeiterliste.</translation>
    </message>
    <message id="1085">
        <source>Left out or worth a look:</source>
        <translation>Ausgelassen oder zu prüfen:</translation>
    </message>
    <message id="1086">
        <source>This file already holds data:</source>
        <translation>Diese Datei enthält bereits Daten:</translation>
    </message>
    <message id="1087">
        <source>Replace it with a new, empty staff list?</source>
        <translation>Soll sie durch eine neue, leere Mitarbeiterliste ersetzt werden?</translation>
    </message>
    <message id="1088">
        <source>The workbook template cannot be found:</source>
        <translation>Die Arbeitsmappenvorlage wurde nicht gefunden:</translation>
    </message>
    <message id="1089">
        <source>No spreadsheet program on this computer opens Excel workbooks (.xls). Install one, or choose a new text data file instead.</source>
        <translation>Auf diesem Computer öffnet kein Tabellenkalkulationsprogramm Excel-Arbeitsmappen (.xls). Installieren Sie eines, oder wählen Sie stattdessen eine neue Textdatendatei.</translation>
    </message>
    <message id="1090">
        <source>The spreadsheet program could not be started:</source>
        <translation>Das Tabellenkalkulationsprogramm konnte nicht gestartet werden:</translation>
    </message>
    <message id="1091">
        <source>Drawing the organisation chart...</source>
        <translation>Das Organigramm wird gezeichnet...</translation>
    </message>
    <message id="1092">
        <source>The data file has no column named</source>
        <translation>Die Datendatei hat keine Spalte mit dem Namen</translation>
    </message>
    <message id="1101">
        <source>continued on page %1</source>
        <translation>Fortsetzung auf Seite %1</translation>
    </message>
    <message id="1102">
        <source>from page %1: %2</source>
        <translation>von Seite %1: %2</translation>
    </message>
    <message id="1103">
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message id="1120">
        <source>Cut by team onto pages of</source>
        <translation>Nach Teams aufteilen auf Seiten im Format</translation>
    </message>
    <message id="1121">
        <source>Compact teams: people without reports in columns</source>
        <translation>Kompakte Teams: Mitarbeitende ohne Unterstellte in Spalten</translation>
    </message>
    <message id="1122">
        <source>The chart is cut by team onto pages of the chosen paper, every box at its own size. A team that does not fit goes on a page of its own, and the pages say where each team continues.</source>
        <translation>Das Organigramm wird nach Teams auf Seiten des gewählten Papiers verteilt, jedes Feld in seiner eigenen Größe. Ein Team, das nicht passt, kommt auf eine eigene Seite, und die Seiten sagen, wo jedes Team weitergeht.</translation>
    </message>
    <message id="1123">
        <source>%1 landscape</source>
        <translation>%1 quer</translation>
    </message>
    <message id="1124">
        <source>%1 portrait</source>
        <translation>%1 hoch</translation>
    </message>
</context>
</TS>
