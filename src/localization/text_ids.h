#pragma once
// The numbers of every text the system shows. The texts live in the string
// tables (resources/translations); look them up with ResourceText(id).

namespace tavlen {

// Messages, hints and other texts looked up where they are used.
constexpr long kTextDisplayListFull = 1001;            // the display list already holds two columns
constexpr long kTextNoInputFile = 1002;                // no existing data file named
constexpr long kTextEditorFailedBeforePath = 1003;     // editor did not start; the path follows
constexpr long kTextEditorFailedBeforeProgram = 1004;  // second part; the program name follows
constexpr long kTextNoNewTextFile = 1005;              // no new text file named
constexpr long kTextHintAutoScale = 1008;              // page-break hint: one sheet fitted
constexpr long kTextHintExcelFile = 1009;              // data-source hint: new Excel file
constexpr long kTextHintIgnorePageSize = 1011;         // page-break hint: page size ignored
constexpr long kTextHintInputFile = 1012;              // data-source hint: existing data file
constexpr long kTextHintNewPageAfterLevels = 1013;     // page-break hint: new page after N levels
constexpr long kTextHintNoDataSource = 1014;           // data-source hint: no data source
constexpr long kTextHintOnlyLevels = 1015;             // page-break hint: only N levels
constexpr long kTextHintTextFile = 1017;               // data-source hint: new text file
constexpr long kTextSampleLabel1 = 1019;               // first label line of every sample box
constexpr long kTextSampleLabel2 = 1020;               // second label line of every sample box
constexpr long kTextSheetBase = 1021;                  // first words of the chart's sheet names
constexpr long kTextSheetPage = 1022;                  // word before the page number
constexpr long kTextMenuEntry = 1023;                  // caption of the add-in's menu entry
constexpr long kTextTitle = 1024;             // window caption, add-in name, title of every message
constexpr long kTextBrowseTitle = 1025;       // title of the open-file dialog
constexpr long kTextBrowseFilter = 1026;      // filter of the open-file dialog (Qt's format)
constexpr long kTextManagersColumn1 = 1027;   // header of the managers list: manager
constexpr long kTextManagersColumn2 = 1028;   // header of the managers list: department
constexpr long kTextHostMenu = 1029;          // the host menu that receives the entry
constexpr long kTextDataFileMissing = 1030;   // the data file does not exist
constexpr long kTextDataTableMissing = 1031;  // the data file holds no table of the expected name
constexpr long kTextSymbolNotPlaced = 1032;   // a symbol cannot be placed; ": " and the file follow
constexpr long kTextDescription = 1084;       // the add-in's description
constexpr long kTextLoadMessages = 1085;      // heading of the tree loading's findings (step 8)
constexpr long kTextFileHasData = 1086;       // a new text file's path holds data; the path follows
constexpr long kTextReplaceFile = 1087;       // question after it: replace that file?
constexpr long kTextTemplateMissing = 1088;   // the workbook template is missing; the path follows
constexpr long kTextNoSpreadsheet = 1089;     // no program opens ".xls" workbooks
constexpr long kTextSpreadsheetFailed = 1090;  // the spreadsheet program did not start; why follows
constexpr long kTextDrawingChart = 1091;       // progress while the chart is drawn
constexpr long kTextColumnMissing = 1092;      // the data file lacks a column; its name follows
// Page links of a chart on several pages; %1 and %2 are filled in.
constexpr long kTextContinuedOnPage = 1101;  // under a box whose team continues: %1 the page
constexpr long kTextFromPage = 1102;         // above a page head: %1 the page, %2 the manager
constexpr long kTextPageOfPages = 1103;      // footer: %1 this page, %2 the page count
// Pages of paper in the wizard's page-break step.
constexpr long kTextHintPaperPages = 1122;  // page-break hint: pages of paper
constexpr long kTextPaperLandscape = 1123;  // an entry of cboPaper: %1 the paper's name
constexpr long kTextPaperPortrait = 1124;   // the same, upright

// Captions set once when the wizard starts, by control.
constexpr long kCaptionLblStep0 = 1033;
constexpr long kCaptionLabel6 = 1034;
constexpr long kCaptionLabel7 = 1035;
constexpr long kCaptionCmdNavCancel = 1036;  // cmdNav(1)
constexpr long kCaptionCmdNavBack = 1037;    // cmdNav(2)
constexpr long kCaptionCmdNavNext = 1038;    // cmdNav(3)
constexpr long kCaptionCmdNavFinish = 1039;  // cmdNav(4)
constexpr long kCaptionLblStep3 = 1040;
constexpr long kCaptionOptNoDataSource = 1041;
constexpr long kCaptionOptTextFile = 1042;
constexpr long kCaptionOptExcelFile = 1043;
constexpr long kCaptionOptInputFile = 1044;
constexpr long kCaptionLblInputFile = 1045;
constexpr long kCaptionLblExample = 1046;
constexpr long kCaptionCmdBrowse = 1047;
constexpr long kCaptionLabel13 = 1048;
constexpr long kCaptionLabel12 = 1049;
constexpr long kCaptionLabel8 = 1051;
constexpr long kCaptionLabel9 = 1052;
constexpr long kCaptionLabel10 = 1053;
constexpr long kCaptionLabel11 = 1054;
constexpr long kCaptionLabel16 = 1056;
constexpr long kCaptionLabel15 = 1057;
constexpr long kCaptionLabel14 = 1058;
constexpr long kCaptionLblStep1 = 1059;
constexpr long kCaptionChkTopLevelManager = 1060;
constexpr long kCaptionLblStep2 = 1061;
constexpr long kCaptionLabel3 = 1062;
constexpr long kCaptionLabel1 = 1063;
constexpr long kCaptionDa = 1064;
constexpr long kCaptionCmdAdd = 1065;
constexpr long kCaptionCmdRemove = 1066;
constexpr long kCaptionCmdMoveup = 1067;
constexpr long kCaptionCmdMoveDown = 1068;
constexpr long kCaptionCmdUseDefaults = 1069;
constexpr long kCaptionLblStep8 = 1070;
constexpr long kCaptionLabel17 = 1071;
constexpr long kCaptionOptAutoScale = 1072;
constexpr long kCaptionOptNewPageAfterXLevels = 1073;
constexpr long kCaptionOptOnlyXLevels = 1074;
constexpr long kCaptionOptIgnorePageSize = 1075;
constexpr long kCaptionLevelsWord = 1076;  // Label5 and Label4
constexpr long kCaptionOptPagesOfPaper = 1120;
constexpr long kCaptionChkCompactTeams = 1121;
constexpr long kCaptionLblStep5 = 1081;
constexpr long kCaptionLabel2 = 1082;
constexpr long kCaptionLblHierarchy = 1083;

// One caption of the wizard: the control's name, its index in a control
// array (-1 for a plain control) and its text.
struct ControlCaption {
  const char* control;
  int index;
  long id;
};

// Every caption the wizard sets at its start, in the order it sets them.
inline constexpr ControlCaption kControlCaptions[] = {
    {"lblStep", 0, 1033},
    {"Label6", -1, 1034},
    {"Label7", -1, 1035},
    {"cmdNav", 1, 1036},
    {"cmdNav", 2, 1037},
    {"cmdNav", 3, 1038},
    {"cmdNav", 4, 1039},
    {"lblStep", 3, 1040},
    {"optNoDataSource", -1, 1041},
    {"optTextFile", -1, 1042},
    {"optExcelFile", -1, 1043},
    {"optInputFile", -1, 1044},
    {"lblInputFile", -1, 1045},
    {"lblExample", -1, 1046},
    {"cmdBrowse", -1, 1047},
    {"Label13", -1, 1048},
    {"Label12", -1, 1049},
    {"Label8", -1, 1051},
    {"Label9", -1, 1052},
    {"Label10", -1, 1053},
    {"Label11", -1, 1054},
    {"Label16", -1, 1056},
    {"Label15", -1, 1057},
    {"Label14", -1, 1058},
    {"lblStep", 1, 1059},
    {"chkTopLevelManager", -1, 1060},
    {"lblStep", 2, 1061},
    {"Label3", -1, 1062},
    {"Label1", -1, 1063},
    {"Da", -1, 1064},
    {"cmdAdd", -1, 1065},
    {"cmdRemove", -1, 1066},
    {"cmdMoveup", -1, 1067},
    {"cmdMoveDown", -1, 1068},
    {"cmdUseDefaults", -1, 1069},
    {"lblStep", 8, 1070},
    {"Label17", -1, 1071},
    {"optAutoScale", -1, 1072},
    {"optNewPageAfterXLevels", -1, 1073},
    {"optOnlyXLevels", -1, 1074},
    {"optIgnorePageSize", -1, 1075},
    {"Label5", -1, 1076},
    {"Label4", -1, 1076},
    {"optPagesOfPaper", -1, 1120},
    {"chkCompactTeams", -1, 1121},
    {"lblStep", 5, 1081},
    {"Label2", -1, 1082},
    {"lblHierarchy", -1, 1083},
};

// Every text id the system looks up, in ascending order.
inline constexpr long kAllTextIds[] = {
    1001, 1002, 1003, 1004, 1005, 1008, 1009, 1011, 1012, 1013, 1014, 1015, 1017, 1019, 1020,
    1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035,
    1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043, 1044, 1045, 1046, 1047, 1048, 1049, 1051,
    1052, 1053, 1054, 1056, 1057, 1058, 1059, 1060, 1061, 1062, 1063, 1064, 1065, 1066, 1067,
    1068, 1069, 1070, 1071, 1072, 1073, 1074, 1075, 1076, 1081, 1082, 1083, 1084, 1085, 1086,
    1087, 1088, 1089, 1090, 1091, 1092, 1101, 1102, 1103, 1120, 1121, 1122, 1123, 1124,
};

}  // namespace tavlen
