#pragma once

#include "ui/UserDialogs.h"

#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class QByteArray;
class QMenu;
class TChart;

// The export entries of a chart panel's context menu, for any panel: copy the picture to the
// clipboard, save it as PNG or SVG, save its points as CSV under the given header line (ChartCsv:
// the first series', or every shown series' by name), and return to the automatic view. The files
// are written atomically; a failure is shown in the simple message box under the title. Lives as
// long as its chart.
class ChartContextMenu : public QObject {
    Q_OBJECT

public:
    ChartContextMenu(TChart& chart, QString csvHeader, UserDialogs& dialogs, QString title);

    // The header of the CSV from now on, when what the panel shows changes its units.
    void SetCsvHeader(QString header) { csvHeader = std::move(header); }

private:
    void AddEntries(QMenu* menu);
    void CopyImage();
    void Save(const FileTypeFilter& fileType, const std::function<QByteArray()>& content);

    TChart& chart;
    QString csvHeader;
    UserDialogs& dialogs;
    QString title;
    QString folder; // of the last file saved
};
