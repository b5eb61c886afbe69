#include "ui/analysis/MeasuredDataAnalysis.h"

#include "chart/TChart.h"
#include "ui/MainWindowLink.h"
#include "ui/analysis/AnalysisWindow.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {

// One action for both ways in: the panels' context menus show it, and the main window holds it
// for Ctrl+M.
class AnalysisLauncher : public QObject {
public:
    explicit AnalysisLauncher(const MainWindowLink& mainWindow)
        : QObject(mainWindow.window), link(mainWindow),
          action(new QAction(QStringLiteral("測定データの解析..."), mainWindow.window)) {
        setObjectName("MeasuredDataAnalysisLauncher");
        action->setObjectName("MeasuredDataAnalysisAction");
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, &AnalysisLauncher::OpenAnalysis);
        link.window->addAction(action);
        for (TChart* chart : {link.cvChart, link.invC2Chart}) {
            connect(chart, &TChart::ContextMenuAboutToShow, this, &AnalysisLauncher::AddEntry);
        }
        link.window->installEventFilter(this);
    }

    // The program ends with its main window: an analysis not saved is asked about first, and a
    // キャンセル keeps the program running.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == link.window && event->type() == QEvent::Close && window &&
            !window->MayDiscard()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

    void OpenFiles(const QStringList& files) {
        OpenAnalysis();
        window->ImportAsProposed(files);
    }

private:
    void AddEntry(QMenu* menu) {
        if (!menu->isEmpty()) {
            menu->addSeparator();
        }
        menu->addAction(action);
    }

    void OpenAnalysis() {
        if (!window) {
            window = new AnalysisWindow(link, link.window);
        }
        window->OpenFromMainWindow();
    }

    MainWindowLink link;
    QAction* action;
    QPointer<AnalysisWindow> window;
};

} // namespace

void AttachMeasuredDataAnalysis(const MainWindowLink& mainWindow, const QStringList& files) {
    auto* launcher = new AnalysisLauncher(mainWindow);
    if (!files.isEmpty()) {
        // After the main window is shown, so that the analysis window opens in front of it.
        QTimer::singleShot(0, launcher, [launcher, files] { launcher->OpenFiles(files); });
    }
}
