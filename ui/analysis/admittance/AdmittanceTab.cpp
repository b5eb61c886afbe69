#include "ui/analysis/admittance/AdmittanceTab.h"

#include "analysis/AnalysisSession.h"
#include "analysis/admittance/DeviceMatch.h"
#include "analysis/measured/MeasuredCurves.h"
#include "analysis/measured/MeasuredFileInput.h"
#include "analysis/results/ValueTexts.h"
#include "chart/ChartLayout.h"
#include "chart/TChart.h"
#include "platform/DecimalTexts.h"
#include "platform/TextToNumber.h"
#include "ui/ChartContextMenu.h"
#include "ui/ExceptionDisplay.h"
#include "ui/UserDialogs.h"
#include "ui/analysis/admittance/LevelTableModel.h"
#include "ui/analysis/admittance/TemperatureColours.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>

#include <algorithm>
#include <limits>

namespace {

// With the logging rule "junctioncv.admittance.debug=true" the tab writes one line whenever it
// shows the session anew, for tests of the real program:
//   AdmittanceTab curves=27 peaks=31 levels=2 selected=0 selectedPeaks=1
Q_LOGGING_CATEGORY(admittanceLog, "junctioncv.admittance", QtWarningMsg)

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QIcon Swatch(const QColor& colour) {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(colour);
    painter.drawRect(1, 1, 10, 10);
    return QIcon(pixmap);
}

QString PeakText(const AdmittancePeak& peak, const NumberSettings& settings) {
    QString text = Text(ValueWithErrorText(peak.frequencyHz, peak.standardErrorHz, settings)) +
                   QStringLiteral(" Hz");
    if (peak.placedByUser) {
        text += QStringLiteral(" (手で置いた)");
    }
    return text;
}

} // namespace

std::vector<CvJunction> JunctionsOf(const AnalysisSession& session) {
    std::vector<CvJunction> fitted;
    for (const AnalysedCurve& curve : session.Curves()) {
        if (curve.fit) {
            fitted.push_back(
                {curve.source, {LegendName(curve), curve.fit->values, curve.fitConstants}});
        }
    }
    return fitted;
}

AdmittanceTab::AdmittanceTab(const AdmittanceTabLink& tabLink, QWidget* parent)
    : QWidget(parent), link(tabLink) {
    Build(this);
    plots = std::make_unique<AdmittancePlots>(
        AdmittanceCharts{CapacitanceChart, DerivativeChart, ArrheniusChart, DensityChart});
    levelModel = new LevelTableModel(this);
    LevelTable->setModel(levelModel);
    connect(DerivativeChart, &TChart::ContextMenuAboutToShow, this, &AdmittanceTab::DerivativeMenu);
    const std::pair<TChart*, const char*> menus[] = {{CapacitanceChart, "f,C"},
                                                     {DerivativeChart, "f,-f dC/df"},
                                                     {ArrheniusChart, "1000/T,ln(omega0/T^2)"},
                                                     {DensityChart, "E,N_t"}};
    for (const auto& [chart, header] : menus) {
        new ChartContextMenu(*chart, QString::fromLatin1(header), *link.dialogs, link.title);
    }
    connect(ReadFilesButton, &QPushButton::clicked, this,
            [this] { Run([this] { ChooseFiles(); }); });
    connect(RemoveCurveButton, &QPushButton::clicked, this,
            [this] { Run([this] { RemoveCurve(); }); });
    connect(RemoveAllButton, &QPushButton::clicked, this, [this] { Run([this] { RemoveAll(); }); });
    connect(RemovePeakButton, &QPushButton::clicked, this,
            [this] { Run([this] { RemovePeak(); }); });
    connect(FindPeaksButton, &QPushButton::clicked, this,
            [this] { Run([this] { FindPeaksAgain(); }); });
    connect(CopyLevelsButton, &QPushButton::clicked, this, &AdmittanceTab::CopyLevels);
    connect(WindowBox, &QSpinBox::valueChanged, this, [this] { Run([this] { WindowChosen(); }); });
    connect(CurveList, &QListWidget::currentRowChanged, this, [this] {
        ShowCurveStatus();
        ShowPeaks();
    });
    connect(CurveList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        session.SetVisible(static_cast<std::size_t>(CurveList->row(item)),
                           item->checkState() == Qt::Checked);
        plots->Show(session, link.settings());
    });
    connect(JunctionBox, &QComboBox::activated, this, &AdmittanceTab::JunctionChosen);
    connect(LevelBox, &QComboBox::activated, this, &AdmittanceTab::LevelChosen);
    connect(BiasEdit, &QLineEdit::textEdited, this, &AdmittanceTab::BiasEdited);
    for (auto [list, action] : {std::pair(CurveList, &AdmittanceTab::RemoveCurve),
                                std::pair(PeakList, &AdmittanceTab::RemovePeak)}) {
        auto* remove =
            new QShortcut(QKeySequence::Delete, list, nullptr, nullptr, Qt::WidgetShortcut);
        connect(remove, &QShortcut::activated, this,
                [this, action] { Run([=, this] { (this->*action)(); }); });
    }
    auto* copy = new QShortcut(QKeySequence::Copy, LevelTable, nullptr, nullptr,
                               Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, &AdmittanceTab::CopyLevels);
    ShowAll();
}

void AdmittanceTab::Run(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& failure) {
        ShowException(*link.dialogs, link.title, failure);
    }
    ShowAll();
}

void AdmittanceTab::ChooseFiles() {
    FileDialogRequest request;
    request.filters = {{QStringLiteral("測定データ (*.txt *.csv *.dat *.tsv)"),
                        {QStringLiteral("*.txt"), QStringLiteral("*.csv"), QStringLiteral("*.dat"),
                         QStringLiteral("*.tsv")}},
                       {QStringLiteral("すべてのファイル (*)"), {QStringLiteral("*")}}};
    request.folder = folder;
    const QStringList chosen = link.dialogs->ChooseFiles(request);
    if (!chosen.isEmpty()) {
        folder = QFileInfo(chosen.front()).absolutePath();
        ReadFiles(chosen);
    }
}

void AdmittanceTab::ReadFiles(const QStringList& fileNames) {
    QStringList failures;
    for (const QString& fileName : fileNames) {
        try {
            const std::string bytes =
                ReadMeasuredFileBytes(QFile::encodeName(fileName).toStdString());
            session.Add(QFileInfo(fileName).fileName().toStdString(), bytes);
        } catch (const Exception& failure) {
            failures << QFileInfo(fileName).fileName() + QStringLiteral(": ") +
                            Text(failure.Message());
        }
    }
    MatchJunction();
    ShowAll();
    if (!failures.isEmpty()) {
        throw Exception(QStringLiteral("読み込めなかったファイルがあります:\n%1")
                            .arg(failures.join('\n'))
                            .toStdString());
    }
}

void AdmittanceTab::SetJunctions(std::vector<CvJunction> fitted) {
    std::optional<std::string> chosen;
    if (session.Junction()) {
        chosen = session.Junction()->source;
    }
    junctions = std::move(fitted);
    // The junction in use goes on while its curve is still fitted, with its new values.
    std::optional<DensityJunction> kept;
    for (const CvJunction& candidate : junctions) {
        if (chosen && candidate.junction.source == *chosen) {
            kept = candidate.junction;
        }
    }
    session.SetJunction(kept);
    if (!kept) {
        junctionChosenByUser = false;
        MatchJunction();
    }
    ShowAll();
}

void AdmittanceTab::MatchJunction() {
    if (junctionChosenByUser || session.Junction() || !session.HasData()) {
        return;
    }
    std::vector<std::string> files;
    for (const CvJunction& candidate : junctions) {
        files.push_back(candidate.file);
    }
    if (const auto match = MatchingDevice(session.Curves().front().source, files)) {
        session.SetJunction(junctions[*match].junction);
    }
}

std::optional<std::size_t> AdmittanceTab::SelectedCurve() const {
    const int row = CurveList->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= session.Curves().size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(row);
}

void AdmittanceTab::RemoveCurve() {
    if (const auto selected = SelectedCurve()) {
        session.Remove(*selected);
    }
}

void AdmittanceTab::RemoveAll() {
    session.Clear();
}

void AdmittanceTab::WindowChosen() {
    session.SetWindow(WindowBox->value());
}

void AdmittanceTab::RemovePeak() {
    const auto selected = SelectedCurve();
    const int peak = PeakList->currentRow();
    if (selected && peak >= 0) {
        session.RemovePeak(*selected, static_cast<std::size_t>(peak));
    }
}

void AdmittanceTab::FindPeaksAgain() {
    if (const auto selected = SelectedCurve()) {
        session.FindPeaksAgain(*selected);
    }
}

void AdmittanceTab::JunctionChosen(int index) {
    junctionChosenByUser = true;
    session.SetJunction(
        index > 0 ? std::optional(junctions.at(static_cast<std::size_t>(index - 1)).junction)
                  : std::nullopt);
    ShowAll();
}

void AdmittanceTab::BiasEdited() {
    const QString text = BiasEdit->text().trimmed();
    std::optional<double> bias;
    if (!text.isEmpty()) {
        try {
            bias = TextToNumber(text.toStdString(), link.settings());
        } catch (const Exception&) {
            // Not a number yet while it is typed: N_t says the bias is missing.
        }
    }
    session.SetTypedBias(bias);
    plots->Show(session, link.settings());
}

void AdmittanceTab::LevelChosen(int index) {
    session.SetDensityLevel(static_cast<std::size_t>(std::max(index, 0)));
    plots->Show(session, link.settings());
}

void AdmittanceTab::DerivativeMenu(QMenu* menu) {
    const QPoint at = DerivativeChart->mapFromGlobal(QCursor::pos());
    const ChartLayout layout = DerivativeChart->Layout();
    if (layout.ranges && layout.plot.contains(at)) {
        AddPeakEntries(menu, layout.xMap.ToValue(at.x()));
    }
}

void AdmittanceTab::AddPeakEntries(QMenu* menu, double frequencyHz) {
    const auto selected = SelectedCurve();
    if (!selected) {
        return;
    }
    const std::size_t curve = *selected;
    const QString where = Text(RoundedFrequencyText(frequencyHz));
    menu->addAction(QStringLiteral("ここにピークを置く (%1)").arg(where), this,
                    [this, curve, frequencyHz] {
                        Run([this, curve, frequencyHz] { session.AddPeak(curve, frequencyHz); });
                    });
    const auto& peaks = session.Curves()[curve].analysis.peaks;
    if (!peaks.empty()) {
        // The peak nearest the click in ln f.
        std::size_t nearest = 0;
        for (std::size_t index = 1; index < peaks.size(); ++index) {
            if (std::fabs(std::log(peaks[index].frequencyHz / frequencyHz)) <
                std::fabs(std::log(peaks[nearest].frequencyHz / frequencyHz))) {
                nearest = index;
            }
        }
        menu->addAction(QStringLiteral("近いピークをここへ移す"), this,
                        [this, curve, nearest, frequencyHz] {
                            Run([this, curve, nearest, frequencyHz] {
                                session.MovePeak(curve, nearest, frequencyHz);
                            });
                        });
        menu->addAction(QStringLiteral("近いピークを消す"), this, [this, curve, nearest] {
            Run([this, curve, nearest] { session.RemovePeak(curve, nearest); });
        });
    }
    menu->addSeparator();
}

void AdmittanceTab::CopyLevels() {
    QApplication::clipboard()->setText(levelModel->TabSeparated());
}

void AdmittanceTab::ShowAll() {
    ShowCurveList();
    ShowCurveStatus();
    ShowPeaks();
    ShowDensityChoices();
    levelModel->Show(session.Levels(), link.settings());
    LevelTable->resizeColumnsToContents();
    plots->Show(session, link.settings());
    std::size_t peaks = 0;
    for (const AdmittanceCurve& curve : session.Curves()) {
        peaks += curve.analysis.peaks.size();
    }
    qCDebug(admittanceLog).noquote()
        << QStringLiteral("AdmittanceTab curves=%1 peaks=%2 levels=%3 selected=%4 selectedPeaks=%5")
               .arg(session.Curves().size())
               .arg(peaks)
               .arg(session.Levels().size())
               .arg(CurveList->currentRow())
               .arg(PeakList->count());
}

void AdmittanceTab::ShowCurveList() {
    const QSignalBlocker blocker(CurveList);
    const int row = CurveList->currentRow();
    CurveList->clear();
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    for (const AdmittanceCurve& curve : session.Curves()) {
        if (curve.measured.temperatureK) {
            lowest = std::min(lowest, *curve.measured.temperatureK);
            highest = std::max(highest, *curve.measured.temperatureK);
        }
    }
    for (const AdmittanceCurve& curve : session.Curves()) {
        const QString peaks = curve.analysis.failure
                                  ? QStringLiteral("—")
                                  : QStringLiteral("ピーク %1").arg(curve.analysis.peaks.size());
        auto* item = new QListWidgetItem(
            Swatch(TemperatureColour(curve.measured.temperatureK, lowest, highest)),
            Text(AdmittanceLegendName(curve)) + QStringLiteral("  ") + peaks, CurveList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(curve.visible ? Qt::Checked : Qt::Unchecked);
    }
    if (CurveList->count() > 0) {
        CurveList->setCurrentRow(std::clamp(row, 0, CurveList->count() - 1));
    }
    RemoveCurveButton->setEnabled(session.HasData());
    RemoveAllButton->setEnabled(session.HasData());
}

void AdmittanceTab::ShowCurveStatus() {
    const auto selected = SelectedCurve();
    if (!selected) {
        CurveStatusLabel->setText(QStringLiteral("C–f のファイルを読み込んでください"));
        return;
    }
    const AdmittanceCurve& curve = session.Curves()[*selected];
    const NumberSettings& settings = link.settings();
    QString text;
    if (!curve.measured.temperatureK) {
        text = QStringLiteral("温度がありません (温度の列かメタデータが必要です)");
    } else if (curve.measured.temperatureSpreadK) {
        text = QStringLiteral("T = %1 K (温度の列の平均、幅 %2 K)")
                   .arg(Text(WithDecimalSeparator(GeneralText(*curve.measured.temperatureK, 6),
                                                  settings)),
                        Text(WithDecimalSeparator(
                            GeneralText(*curve.measured.temperatureSpreadK, 2), settings)));
    } else {
        text = QStringLiteral("T = %1 K (メタデータ)")
                   .arg(Text(WithDecimalSeparator(GeneralText(*curve.measured.temperatureK, 6),
                                                  settings)));
    }
    text += QStringLiteral("、%1 点").arg(curve.points.size());
    if (curve.analysis.failure) {
        text += QStringLiteral("\n") + Text(*curve.analysis.failure);
    }
    CurveStatusLabel->setText(text);
}

void AdmittanceTab::ShowPeaks() {
    const QSignalBlocker blocker(PeakList);
    const int row = PeakList->currentRow();
    PeakList->clear();
    const auto selected = SelectedCurve();
    if (selected) {
        for (const AdmittancePeak& peak : session.Curves()[*selected].analysis.peaks) {
            PeakList->addItem(PeakText(peak, link.settings()));
        }
    }
    if (PeakList->count() > 0) {
        PeakList->setCurrentRow(std::clamp(row, 0, PeakList->count() - 1));
    }
    RemovePeakButton->setEnabled(PeakList->count() > 0);
    FindPeaksButton->setEnabled(selected.has_value());
    const QSignalBlocker windowBlocker(WindowBox);
    WindowBox->setValue(session.Window());
}

void AdmittanceTab::ShowDensityChoices() {
    {
        const QSignalBlocker blocker(JunctionBox);
        JunctionBox->clear();
        JunctionBox->addItem(QStringLiteral("なし"));
        int current = 0;
        for (std::size_t index = 0; index < junctions.size(); ++index) {
            const DensityJunction& junction = junctions[index].junction;
            JunctionBox->addItem(Text(junction.source));
            if (session.Junction() && session.Junction()->source == junction.source) {
                current = static_cast<int>(index + 1);
            }
        }
        JunctionBox->setCurrentIndex(current);
    }
    const QSignalBlocker blocker(LevelBox);
    LevelBox->clear();
    for (std::size_t index = 0; index < session.Levels().size(); ++index) {
        LevelBox->addItem(QStringLiteral("準位 %1").arg(index + 1));
    }
    if (session.DensityLevel() < session.Levels().size()) {
        LevelBox->setCurrentIndex(static_cast<int>(session.DensityLevel()));
    }
}
