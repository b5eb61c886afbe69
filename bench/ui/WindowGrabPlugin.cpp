// A Qt generic plugin for checking that a change of the start-up leaves every pixel of the window
// as it was: loaded by junction-cv through QT_QPA_GENERIC_PLUGINS, it saves what the window
// painted first (start.png), types the first example into the fields (N 1, e 16, ε 11.9, V_d 0.8,
// S 1), presses both buttons, saves the window again (example.png) and ends the program. The
// pictures are taken from the offscreen backing store, as painted, into the folder named by
// JCV_GRAB_DIR. Two builds draw the same window when both pairs of files are equal byte for byte.
// In one line of the shell:
//   QT_QPA_PLATFORM=offscreen QT_QPA_GENERIC_PLUGINS=jcvwindowgrab
//   QT_PLUGIN_PATH=build/bench/ui/grab-plugins JCV_GRAB_DIR=before build/bin/junction-cv

#include "bench/ui/FirstExposure.h"

#include <QApplication>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdio>

class WindowGrabber final : public FirstExposure {
private:
    static void Save(QWidget& window, const char* name) {
        const QString file = qEnvironmentVariable("JCV_GRAB_DIR") + '/' + name;
        if (!window.screen()->grabWindow(window.winId()).save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        }
    }

    void OnFirstFrame() override {
        QWidget* window = QApplication::activeWindow();
        if (window == nullptr) {
            std::fprintf(stderr, "no active window\n");
            QCoreApplication::exit(1);
            return;
        }
        Save(*window, "start.png");
        const std::pair<const char*, const char*> fields[] = {
            {"Edit1", "1"}, {"Edit4", "16"}, {"Edit2", "11.9"}, {"Edit3", "0.8"}, {"Edit5", "1"}};
        for (const auto& [name, text] : fields) {
            auto* field = window->findChild<QLineEdit*>(name);
            field->setFocus();
            QTest::keyClicks(field, text);
        }
        QTest::mouseClick(window->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        window->repaint();
        Save(*window, "example.png");
        QCoreApplication::exit(0);
    }
};

class WindowGrabPlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "WindowGrabPlugin.json")

public:
    QObject* create(const QString&, const QString&) override {
        auto* grabber = new WindowGrabber;
        QCoreApplication::instance()->installEventFilter(grabber);
        return grabber;
    }
};

#include "WindowGrabPlugin.moc"
