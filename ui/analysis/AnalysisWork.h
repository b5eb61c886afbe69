#pragma once

// The analysis work that takes time, off the window's thread: reading several files, and the
// curves' jobs (fits under 自動, profiles). Each piece runs on Qt's thread pool on its own copies
// (RunCurveJob, ReadFileImport touch nothing shared) and its result comes back to the window's
// thread by a signal, where the session takes it. One batch runs at a time; a progress bar shows
// once a batch has taken half a second.

#include "analysis/AnalysisSession.h"
#include "analysis/measured/MeasuredImport.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

class QProgressBar;

// A file read and its imports proposed (one a sheet of a workbook), or why it could not be.
struct FileImport {
    QString fileName;
    ImportOrigin origin; // the file's absolute path and fingerprint
    std::vector<MeasuredImport> imports;
    std::string failure;
};

// Reads the file and proposes its import as the batch command does; any thread.
FileImport ReadFileImport(const QString& fileName);

class AnalysisWork : public QObject {
    Q_OBJECT

public:
    explicit AnalysisWork(QProgressBar* progress, QObject* parent);
    ~AnalysisWork() override;

    // Whether a batch is running or its results are still on their way.
    bool Running() const;
    // Starts the jobs, or, while a batch runs, cancels what of it has not started and asks for
    // JobsWanted when it has ended.
    void RunJobs(std::vector<CurveJob> jobs);
    // Reads the files, after the running batch if there is one.
    void ReadFiles(const QStringList& fileNames);
    // Waits for the running batch, for a window that closes.
    void Wait();

signals:
    void OutcomeReady(const CurveOutcome& outcome);
    void FilesRead(const std::vector<FileImport>& imports);
    // A batch has ended and jobs were asked for meanwhile: the window hands the pending ones.
    void JobsWanted();
    void Idle();

private:
    void Begin(int total);
    void End();
    bool StartQueuedFiles();

    QProgressBar* progress;
    QTimer progressDelay;
    QFutureWatcher<CurveOutcome> jobs;
    QFutureWatcher<FileImport> files;
    bool wanted = false;
    QStringList queuedFiles;
    // From the start of a batch until its end has been handled here: a future that has just
    // finished is still running for the window until its last results are taken.
    bool running = false;
};
