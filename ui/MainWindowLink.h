#pragma once

#include <QString>

class JunctionView;
class QWidget;
class TChart;
class UserDialogs;

// What the main window hands to the windows it adds (the measured-data analysis): its two chart
// panels for the context menu, its fields (Edit2 and Edit5 read, Edit1, Edit4 and Edit3 written)
// and number settings, and the dialog seam with the caption of the exception display. All outlive
// the added window, which so never needs the main window's class.
struct MainWindowLink {
    QWidget* window = nullptr;
    TChart* cvChart = nullptr;    // Chart1
    TChart* invC2Chart = nullptr; // Chart2
    JunctionView* view = nullptr;
    UserDialogs* dialogs = nullptr;
    QString title;
};
