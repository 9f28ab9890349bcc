// Identifiers of the main window's menus, tools and controls, and the labels
// and default texts of the parameter form.
#pragma once

// Numbers every command and control of the main window, the SPMC result window and the
// clustering-tree window, so that an event table can route each control's events to its handler by
// that number. It also gives each parameter field of the form one label and one starting text,
// paired by name.
#define MRS_APP_TITEL "KRV-Clustering Tool"

// No two identifiers here share a value, so no command reaches another command's handler;
// TextCtrl_toleranz, at 31, follows the radio buttons' 30.
enum {
    Menu_File_NewExperiment = 1,
    Menu_File_SaveExperiment = 2,
    Menu_File_OpenExperiment = 3,
    Menu_File_PrintExperiment = 4,
    Menu_File_PrintPreview = 5,
    // Menu_Exit, the toolbar items and Minimal_About lie in wxWidgets' range of standard
    // identifiers, from wxID_LOWEST (4999) to wxID_HIGHEST (5999).
    Menu_Exit = 5006,
    Menu_Model_StartAlgorithm = 6,
    Menu_Results_ShowDiagr1 = 7,
    Menu_Results_ShowDiagr2 = 8,
    Menu_Help_Info = 9,
    Menu_Model_GenerateMatrix = 305,
    Toolbar_new = 5002,
    Toolbar_save = 5003,
    Toolbar_open = 5000,
    Toolbar_print = 5010,
    Toolbar_preview = 5013,
    Toolbar_help = 5009,
    TextCtrl_knear = 10,
    TextCtrl_mins = 11,
    TextCtrl_matrix = 12,
    TextCtrl_stabmin = 13,
    TextCtrl_Q = 14,
    TextCtrl_MCS = 15,
    TextCtrl_schwelle = 16,
    TextCtrl_Tmin = 17,
    TextCtrl_Tmax = 18,
    TextCtrl_NTsteps = 19,
    TextCtrl_deltaTmin = 20,
    TextCtrl_toleranz = 31,
    Button_Load = 21,
    Button_Save = 22,
    Button_Start = 23,
    Button_Results = 24,
    Button_Close = 25,
    CHECKBOX_Change = 26,
    Experiment_Path = 27,
    ID_Gauge = 28,
    ID_RadioButton_C = 29,
    ID_RadioButton_SC = 30,
    Minimal_About = 5014,

    // The SPMC result window.
    ID_QUIT_DIAGR1 = 108,
    ID_ABOUT_DIAGR1 = 109,
    ID_PRINT_DIAGR1 = 110,
    ID_PRINT_PREVIEW_DIAGR1 = 111,
    ID_ALIGN_X_AXIS_DIAGR1 = 112,
    ID_ALIGN_Y_AXIS_DIAGR1 = 113,
    ID_TOGGLE_GRID_DIAGR1 = 114,
    ID_TOGGLE_SCROLLBARS_DIAGR1 = 115,
    ID_TOGGLE_INFO_DIAGR1 = 116,
    ID_SAVE_SCREENSHOT_DIAGR1 = 117,
    ID_COMBO_RESULTS_DIAGR1 = 118,
    ID_LISTBOX_RESULTS_DIAGR1 = 119,
    ID_BUT_EVALUATE_DIAGR1 = 120,

    // The clustering-tree window.
    ID_QUIT_TREE = 200,
    ID_PRINT_PREVIEW_TREE = 202,
    ID_PRINT_TREE = 203
};

#define KNEAR_LABEL "k nearest neighbors"
#define KNEAR_TEXT "5"
#define MINS_LABEL "Minimal cluster detection size"
#define MINS_TEXT "15"
#define STABMIN_LABEL "min_steps"
#define STABMIN_TEXT "4"
#define Q_LABEL "Number of Potts spin values (q)"
#define Q_TEXT "10"
#define MCS_LABEL "Number of Monte-Carlo steps (MC)"
#define MCS_TEXT "200"
#define SCHWELLE_LABEL "Detection threshold (th)"
// Written with a point, which the form's conversions read as the decimal separator whatever the
// locale, so this reads as 0.7 everywhere.
#define SCHWELLE_TEXT "0.7"
#define TMIN_LABEL "T_min"
#define TMIN_TEXT "0"
#define TMAX_LABEL "T_max"
#define TMAX_TEXT "1"
#define NTSTEPS_LABEL "NT_Steps"
#define NTSTEPS_TEXT "110"
#define DELTATMIN_LABEL "Delta T_min"
#define DELTATMIN_TEXT "0.001"
#define TOLERANZ_LABEL "Tolerance in percent"
// Five percent, the same tolerance that makeRunParameters keeps when none is set.
#define TOLERANZ_TEXT "5"

#define MATRIX_LABEL "Input distance matrix:"
#define MATRIX_BUTTON "Load matrix"
#define MATRIXSEARCH_LABEL "Matrix-File:"
#define EXPERIMENT_LABEL "Experiment-File:"
#define EXPERIMENT_PATH ""
