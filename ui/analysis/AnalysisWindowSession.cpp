// The analysis window's session files: 解析を開く (Ctrl+O), 解析を保存 (Ctrl+S) and 名前を付けて
// 保存 (Ctrl+Shift+S) in its menu ファイル; the question before an analysis not saved would go;
// and the files of an opened session that moved or changed since it was saved.

#include "ui/analysis/AnalysisWindow.h"

#include "analysis/measured/MeasuredFileInput.h"
#include "analysis/session/SessionFile.h"
#include "analysis/session/SessionFileInput.h"
#include "analysis/session/SessionSources.h"
#include "platform/Exceptions.h"
#include "platform/NumberToText.h"
#include "ui/UserDialogs.h"
#include "ui/analysis/ElidedLabel.h"
#include "ui/analysis/FileWriting.h"
#include "ui/analysis/PlotViews.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

const QString kSessionSuffix = QStringLiteral("json");
const QString kWindowTitle = QStringLiteral("測定データの解析");

// The buttons of the question before an analysis not saved would go, in their order.
enum UnsavedAnswer { kSaveIt, kDiscardIt, kKeepIt };

std::vector<FileTypeFilter> SessionFileTypes() {
    return {{QStringLiteral("解析ファイル (*.json)"), {"*.json"}},
            {QStringLiteral("すべてのファイル (*)"), {"*"}}};
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QString FileName(const QString& path) {
    return QFileInfo(path).fileName();
}

AnalysisCharts ChartsOf(const AnalysisWindowForm& form) {
    return {form.CvChart,      form.InvC2Chart,        form.ResidualChart,
            form.ProfileChart, form.DensityTrendChart, form.PotentialTrendChart};
}

std::string FileSystemName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

void AnalysisWindow::ConnectSessionCommands() {
    const std::pair<QAction*, std::function<void()>> actions[] = {
        {OpenSessionAction,
         [this] {
             Run(&AnalysisWindow::OpenSessionFile);
         }},
        {SaveSessionAction,
         [this] {
             Run([this] { SaveSession(); });
         }},
        {SaveSessionAsAction,
         [this] {
             Run([this] { SaveSessionAs(); });
         }},
        {ImportAction, [this] {
             Run(&AnalysisWindow::ImportFile);
         }}};
    for (const auto& [action, handler] : actions) {
        connect(action, &QAction::triggered, this, handler);
    }
    Bind(ReimportButton, &AnalysisWindow::ReimportChangedSource);
    Bind(KeepPointsButton, &AnalysisWindow::KeepSavedPoints);
}

SessionData AnalysisWindow::SavedSession() const {
    SessionData saved = session.Saved();
    saved.window.micrometres = DepthUnitBox->currentIndex() == 1;
    saved.window.mainDensityLine = MainDensityLineBox->isChecked();
    saved.window.views = PlotViewsOf(ChartsOf(*this));
    return saved;
}

bool AnalysisWindow::Unsaved() const {
    if (!session.HasData()) {
        return false; // nothing to lose
    }
    try {
        return WriteSession(SavedSession()) != savedText;
    } catch (const Exception&) {
        return true; // too large to be saved, so not saved either
    }
}

bool AnalysisWindow::MayDiscard() {
    if (!Unsaved()) {
        return true;
    }
    const QString question =
        sessionFile.isEmpty()
            ? QStringLiteral("この解析 (曲線 %1 本) はまだ保存していません。保存しますか?\n"
                             "保存しなければ、この解析は失われます。")
                  .arg(session.Curves().size())
            : QStringLiteral("解析「%1」は保存したあとで変わっています。変更を保存しますか?\n"
                             "保存しなければ、保存したあとの変更は失われます。")
                  .arg(FileName(sessionFile));
    const std::optional<int> answer = link.dialogs->Ask(
        {link.title,
         question,
         {QStringLiteral("保存"), QStringLiteral("保存しない"), QStringLiteral("キャンセル")}});
    if (answer == kDiscardIt) {
        return true;
    }
    bool saved = false;
    if (answer == kSaveIt) {
        Run([this, &saved] { saved = SaveSession(); });
    }
    return saved;
}

std::optional<QString> AnalysisWindow::ChooseSessionFile(FileDialogMode mode) {
    FileDialogRequest request;
    request.mode = mode;
    request.filters = SessionFileTypes();
    request.folder = sessionFolder;
    const std::optional<FileDialogChoice> choice = link.dialogs->ChooseFile(request);
    if (!choice) {
        return std::nullopt;
    }
    QString fileName = choice->fileName;
    if (mode == FileDialogMode::Save && choice->filter == 0 &&
        QFileInfo(fileName).suffix().isEmpty()) {
        fileName += "." + kSessionSuffix;
    }
    sessionFolder = QFileInfo(fileName).absolutePath();
    return fileName;
}

bool AnalysisWindow::SaveSession() {
    if (sessionFile.isEmpty()) {
        return SaveSessionAs();
    }
    WriteSessionTo(sessionFile);
    return true;
}

// Another file of that name is replaced only when the user says so.
bool AnalysisWindow::SaveSessionAs() {
    const std::optional<QString> fileName = ChooseSessionFile(FileDialogMode::Save);
    if (!fileName) {
        return false;
    }
    if (QFileInfo(*fileName).absoluteFilePath() != sessionFile && QFileInfo::exists(*fileName) &&
        link.dialogs->Ask({link.title,
                           QStringLiteral("「%1」はもうあります。置き換えますか?").arg(*fileName),
                           {QStringLiteral("置き換える"), QStringLiteral("キャンセル")}}) != 0) {
        return false;
    }
    WriteSessionTo(*fileName);
    return true;
}

// Through the program's one file writer: a failure leaves the file as it was, and the analysis
// counts as not saved.
void AnalysisWindow::WriteSessionTo(const QString& fileName) {
    const std::string text = WriteSession(SavedSession());
    WriteWindowFile(fileName, text);
    savedText = text;
    SetSessionFile(fileName);
    FitMessageLabel->setText(QStringLiteral("解析を「%1」に保存しました").arg(FileName(fileName)));
}

void AnalysisWindow::SetSessionFile(const QString& fileName) {
    sessionFile = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
    setWindowTitle(sessionFile.isEmpty()
                       ? kWindowTitle
                       : QStringLiteral("%1 — %2").arg(kWindowTitle, FileName(sessionFile)));
}

void AnalysisWindow::OpenSessionFile() {
    if (!MayDiscard()) {
        return;
    }
    const std::optional<QString> fileName = ChooseSessionFile(FileDialogMode::Open);
    if (!fileName) {
        return;
    }
    const SessionData saved = ReadSessionFile(FileSystemName(*fileName));
    const AnalysisSession before = session;
    OpenSession(saved);
    history.Record(before);
    savedText = WriteSession(SavedSession());
    SetSessionFile(*fileName);
    FitMessageLabel->setText(QStringLiteral("解析「%1」を開きました").arg(FileName(*fileName)));
}

void AnalysisWindow::OpenSession(const SessionData& saved) {
    ShowSession(saved);
    sourceChecks.clear();
    QStringList missing;
    for (const SourceCheck& check : CheckSources(saved)) {
        if (check.state == SourceState::Changed) {
            sourceChecks.push_back(check.source);
        } else if (check.state == SourceState::Missing) {
            missing << Text(NameOfSource(check.source));
        }
    }
    SourceNoteLabel->setText(
        QStringLiteral("元の場所にないファイルは、保存した点を使っています: %1")
            .arg(missing.join(QStringLiteral("、"))));
    SourceNoteLabel->setVisible(!missing.isEmpty());
    OfferNextReimport();
}

// The analysis of the file in place of this one; what the window shows beside it set to match.
void AnalysisWindow::ShowSession(const SessionData& saved) {
    session.Restore(saved);
    PermittivityEdit->setText(
        saved.constantsKnown ? Text(NumberToText(saved.permittivity, Settings())) : QString());
    AreaEdit->setText(Text(NumberToText(
        session.HasData() ? session.Selected().areaMm2 : saved.defaultAreaMm2, Settings())));
    areaShownFor = session.HasData() ? session.Selected().id : 0;
    rangeShownFor.reset();
    ruleRefusal.clear();
    {
        const QSignalBlocker depth(DepthUnitBox);
        const QSignalBlocker line(MainDensityLineBox);
        DepthUnitBox->setCurrentIndex(saved.window.micrometres ? 1 : 0);
        MainDensityLineBox->setChecked(saved.window.mainDensityLine);
    }
    if (const std::optional<MainWindowJunction>& model = session.Model()) {
        ModelLowEdit->setText(Text(NumberToText(model->range.low, Settings())));
        ModelHighEdit->setText(Text(NumberToText(model->range.high, Settings())));
        ModelStatusLabel->setText(Text(ModelSummary(*model, Settings())));
    } else {
        ModelLowEdit->clear();
        ModelHighEdit->clear();
    }
    Changed();
    ApplyPlotViews(ChartsOf(*this), saved.window.views);
}

std::string AnalysisWindow::NameOfSource(int source) const {
    const auto found = std::find_if(session.Sources().begin(), session.Sources().end(),
                                    [source](const SourceFile& file) { return file.id == source; });
    return found == session.Sources().end() ? std::string() : found->name;
}

// One changed file at a time, until each was read again or kept.
void AnalysisWindow::OfferNextReimport() {
    if (sourceChecks.empty()) {
        ReimportPanel->hide();
        return;
    }
    ReimportLabel->setText(
        QStringLiteral("「%1」は保存したときから変わっています (大きさかチェックサムが違います)。"
                       "ファイルを読み込み直しますか、保存した点を使いますか?")
            .arg(Text(NameOfSource(sourceChecks.front()))));
    ReimportPanel->show();
}

void AnalysisWindow::KeepSavedPoints() {
    if (!sourceChecks.empty()) {
        sourceChecks.erase(sourceChecks.begin());
    }
    OfferNextReimport();
}

// A file that cannot be read again now says why and stays offered.
void AnalysisWindow::ReimportChangedSource() {
    if (sourceChecks.empty()) {
        return;
    }
    const int id = sourceChecks.front();
    const SessionData current = SavedSession();
    const auto source = std::find_if(current.sources.begin(), current.sources.end(),
                                     [id](const SourceFile& file) { return file.id == id; });
    if (source != current.sources.end()) {
        const std::string bytes = ReadMeasuredFileBytes(source->path);
        const SessionData reread =
            WithReimport(current, id, ReimportSource(*source, bytes), SourceFingerprintOf(bytes));
        const AnalysisSession before = session;
        ShowSession(reread);
        history.Record(before);
        FitMessageLabel->setText(
            QStringLiteral("「%1」を読み込み直しました").arg(Text(source->name)));
    }
    KeepSavedPoints();
}
