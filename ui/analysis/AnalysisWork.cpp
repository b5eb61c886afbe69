#include "ui/analysis/AnalysisWork.h"

#include "analysis/measured/MeasuredFileInput.h"
#include "analysis/session/SessionFile.h"
#include "platform/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QtConcurrent/QtConcurrentMap>

namespace {
constexpr int kProgressDelayMs = 500;
} // namespace

FileImport ReadFileImport(const QString& fileName) {
    FileImport result;
    result.fileName = fileName;
    try {
        const std::string source = QFileInfo(fileName).fileName().toStdString();
        ReadMeasuredFile(QFile::encodeName(fileName).toStdString(), [&](std::string_view bytes) {
            result.origin = {
                QFile::encodeName(QFileInfo(fileName).absoluteFilePath()).toStdString(),
                SourceFingerprintOf(bytes)};
            result.imports = ReadImports(bytes, source);
        });
    } catch (const Exception& failure) {
        result.failure = failure.Message();
    }
    return result;
}

AnalysisWork::AnalysisWork(QProgressBar* bar, QObject* parent) : QObject(parent), progress(bar) {
    progressDelay.setSingleShot(true);
    progressDelay.setInterval(kProgressDelayMs);
    connect(&progressDelay, &QTimer::timeout, this, [this] {
        if (Running()) {
            progress->show();
        }
    });
    for (QFutureWatcherBase* watcher : std::initializer_list<QFutureWatcherBase*>{&jobs, &files}) {
        connect(watcher, &QFutureWatcherBase::progressValueChanged, progress,
                &QProgressBar::setValue);
    }
    connect(&jobs, &QFutureWatcherBase::resultReadyAt, this,
            [this](int index) { emit OutcomeReady(jobs.resultAt(index)); });
    connect(&jobs, &QFutureWatcherBase::finished, this, [this] {
        End();
        if (StartQueuedFiles()) {
            wanted = true;
        } else if (std::exchange(wanted, false)) {
            emit JobsWanted();
        } else {
            emit Idle();
        }
    });
    connect(&files, &QFutureWatcherBase::finished, this, [this] {
        std::vector<FileImport> read;
        if (!files.isCanceled()) {
            const QList<FileImport> results = files.future().results();
            read.assign(results.begin(), results.end());
        }
        End();
        emit FilesRead(read);
        StartQueuedFiles();
    });
}

AnalysisWork::~AnalysisWork() {
    Wait();
}

bool AnalysisWork::Running() const {
    return running;
}

void AnalysisWork::Begin(int total) {
    running = true;
    progress->setRange(0, total);
    progress->setValue(0);
    progressDelay.start();
}

void AnalysisWork::End() {
    running = false;
    progressDelay.stop();
    progress->hide();
}

void AnalysisWork::RunJobs(std::vector<CurveJob> pending) {
    if (Running()) {
        jobs.cancel();
        wanted = true;
        return;
    }
    if (pending.empty()) {
        emit Idle();
        return;
    }
    progress->setFormat(QStringLiteral("計算中 %v / %m 曲線"));
    Begin(static_cast<int>(pending.size()));
    jobs.setFuture(QtConcurrent::mapped(std::move(pending), RunCurveJob));
}

void AnalysisWork::ReadFiles(const QStringList& fileNames) {
    if (Running()) {
        queuedFiles += fileNames;
        return;
    }
    progress->setFormat(QStringLiteral("読み込み中 %v / %m ファイル"));
    Begin(static_cast<int>(fileNames.size()));
    files.setFuture(QtConcurrent::mapped(fileNames, ReadFileImport));
}

// Files that came while a batch ran go first: their curves join the jobs after them.
bool AnalysisWork::StartQueuedFiles() {
    if (queuedFiles.isEmpty()) {
        return false;
    }
    ReadFiles(std::exchange(queuedFiles, {}));
    return true;
}

void AnalysisWork::Wait() {
    jobs.cancel();
    jobs.waitForFinished();
    files.waitForFinished();
}
