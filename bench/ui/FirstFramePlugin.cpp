// A Qt generic plugin that a program loads at start when QT_QPA_GENERIC_PLUGINS names it: it
// writes "first-frame <ns>" (CLOCK_MONOTONIC) to standard error once the first window has been
// exposed and painted, and then ends the program. So the start-up of any Qt program is measured
// without changing the program.

#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QMetaObject>
#include <QWindow>

#include <cstdio>
#include <ctime>

class FirstFrameReporter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!reported && event->type() == QEvent::Expose) {
            const auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                reported = true;
                // Queued: a widget window paints while it handles its expose event.
                QMetaObject::invokeMethod(this, &FirstFrameReporter::Report, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    static void Report() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "first-frame %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
        std::fflush(stderr);
        QCoreApplication::exit(0);
    }

    bool reported = false;
};

class FirstFramePlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "FirstFramePlugin.json")

public:
    QObject* create(const QString&, const QString&) override {
        auto* reporter = new FirstFrameReporter;
        QCoreApplication::instance()->installEventFilter(reporter);
        return reporter;
    }
};

#include "FirstFramePlugin.moc"
