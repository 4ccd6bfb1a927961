// What a window returns for the pressed button or the chosen entry. Small codes (1 to 7, 110 to
// 132) belong to single dialogs and stay with them.
#pragma once

namespace zor {

enum ButtonCode : int {
    kButtonEsc = 0,
    kButtonStopReading = 999, // the reader dialogs
    kButtonCancelEdits = 1001,
    kButtonAdd = 1002,    // also Insert, Add Alt. Equip, Add Components, Save Settings
    kButtonDelete = 1003, // also Delete Alt. Equip, Delete All
    kButtonCopy = 1004,
    kButtonRename = 1005,
    kButtonCancel = 1007, // also Cancel Run
    kButtonTable = 1008,
    kButtonGraph = 1009,
    kButtonFlowTimeGraph = 1010,
    kButtonWipGraph = 1011, // also the equipment-wait graph
    kButtonEquipmentUtilizationGraph = 1012,
    kButtonLaborUtilizationGraph = 1013,
    kButtonSetupsGraph = 1015,
    kButtonOperationAssignments = 1016,
    kButtonBoth = 1017,
    kButtonPrintOptions = 1021, // also a printer row
    kButtonGo = 1023,           // also an empty-list prompt that found the list filled
    kButtonCompareWithBase = 1025,
    kButtonWhatIfView = 1026,    // What-If Graph or What-If Report
    kButtonEditInputData = 1029, // also a left directory or extension field of the file dialog
    kButtonClose = 1030,
    kButtonEntry = 1031, // an entry of a pick list or chooser
    kButtonRestartRun = 1036,
    kButtonAddNewPart = 1037,
    kButtonProductionGraph = 2155,
};

} // namespace zor
