// A Qt generic plugin that a program loads at start when QT_QPA_GENERIC_PLUGINS names it: it
// writes "first-frame <ns> <kB>" to standard error once the first window has been exposed and
// painted, the time by CLOCK_MONOTONIC and the process's peak resident memory so far (VmHWM),
// and then ends the program. So the start-up of any Qt program is measured without changing the
// program, and without what its exit does.

#include "bench/ui/FirstExposure.h"

#include <QCoreApplication>
#include <QGenericPlugin>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

class FirstFrameReporter final : public FirstExposure {
private:
    // The "VmHWM:" line of /proc/self/status, in kB; 0 where there is none.
    static long PeakResidentKilobytes() {
        std::FILE* status = std::fopen("/proc/self/status", "r");
        if (status == nullptr) {
            return 0;
        }
        long kilobytes = 0;
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::strncmp(line, "VmHWM:", 6) == 0) {
                kilobytes = std::strtol(line + 6, nullptr, 10);
            }
        }
        std::fclose(status);
        return kilobytes;
    }

    void OnFirstFrame() override {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "first-frame %lld %ld\n", now.tv_sec * 1000000000LL + now.tv_nsec,
                     PeakResidentKilobytes());
        std::fflush(stderr);
        QCoreApplication::exit(0);
    }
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
