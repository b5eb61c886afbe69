#include "ui/analysis/DevicePanel.h"

#include "analysis/device/Material.h"
#include "analysis/results/DeviceTexts.h"
#include "platform/Exceptions.h"
#include "platform/NumberToText.h"
#include "platform/TextToNumber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// With "junctioncv.device.debug=true" in QT_LOGGING_RULES, what the results show of the device
// each time it changes, for tests of the real program:
//   DeviceQuantities φ_B (eV, 295 K)=0.7345 ± 0.0012; W₀ (nm)=188.2 ± 0.3
Q_LOGGING_CATEGORY(deviceLog, "junctioncv.device", QtWarningMsg)

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The number typed, none for an empty field; `problem` names a field that is no number.
std::optional<double> Typed(const QLineEdit* field, const char* name, const NumberSettings& numbers,
                            std::string& problem) {
    const std::string text = field->text().trimmed().toStdString();
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        return TextToNumber(text, numbers);
    } catch (const Exception&) {
        problem += std::string(problem.empty() ? "" : "、") + name + " 「" + text + "」";
        return std::nullopt;
    }
}

// The preset's value as the field's placeholder: what an empty field stands for.
QString Placeholder(const std::optional<double>& value, const NumberSettings& numbers) {
    return value ? Text(NumberToText(*value, numbers)) : QStringLiteral("なし");
}

} // namespace

DevicePanel::DevicePanel(QWidget* parent) : QGroupBox(QStringLiteral("素子"), parent) {
    auto* column = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    column->addLayout(fields);
    MaterialBox = new QComboBox(this);
    for (const Material& material : KnownMaterials()) {
        MaterialBox->addItem(Text(std::string(material.name)));
    }
    MaterialBox->setCurrentIndex(MaterialBox->count() -
                                 1); // "other": nothing assumed (before connect)
    const auto field = [this](const QString& tip) {
        auto* edit = new QLineEdit(this);
        edit->setToolTip(tip);
        connect(edit, &QLineEdit::textEdited, this, &DevicePanel::SettingsEdited);
        return edit;
    };
    ConductionEdit = field(QStringLiteral("空欄: 材料の値"));
    ValenceEdit = field(QStringLiteral("空欄: 材料の値"));
    MobilityEdit = field(QStringLiteral("多数キャリアの移動度。空欄: 材料の値"));
    TemperatureEdit = field(QStringLiteral("ファイルに温度のない曲線の温度。空欄: その曲線の φ_B "
                                           "は求めません"));
    BiasEdit = field(QStringLiteral("N_CV と W を読むバイアス"));
    BiasEdit->setPlaceholderText(QStringLiteral("0"));
    SeriesResistanceEdit = field(QStringLiteral("C_p と G を補正する直列抵抗。空欄: 補正なし"));
    ThresholdEdit = field(QStringLiteral("位相角がこれより小さい点を損失が大きいとします"));
    ThresholdEdit->setPlaceholderText(QStringLiteral("45"));
    ModelBox = new QComboBox(this);
    ModelBox->addItems({QStringLiteral("C_p (並列)"), QStringLiteral("C_s = C_p (1 + D²)")});
    FullDepletionBox = new QCheckBox(QStringLiteral("全空乏化電圧を求める(&F)"), this);
    LeaveOutLossyBox = new QCheckBox(QStringLiteral("損失の大きい点を当てはめから除く"), this);
    fields->addRow(QStringLiteral("材料(&M)"), MaterialBox);
    fields->addRow(QStringLiteral("N_c (300 K, cm⁻³)"), ConductionEdit);
    fields->addRow(QStringLiteral("N_v (300 K, cm⁻³)"), ValenceEdit);
    fields->addRow(QStringLiteral("μ (cm²/Vs)"), MobilityEdit);
    fields->addRow(QStringLiteral("温度 (K)(&T)"), TemperatureEdit);
    fields->addRow(QStringLiteral("バイアス (V)(&B)"), BiasEdit);
    fields->addRow(QStringLiteral("当てはめる C"), ModelBox);
    fields->addRow(QStringLiteral("直列抵抗 R_s (Ω)(&R)"), SeriesResistanceEdit);
    fields->addRow(QStringLiteral("損失の閾値 (°)"), ThresholdEdit);
    fields->addRow(FullDepletionBox);
    fields->addRow(LeaveOutLossyBox);
    connect(MaterialBox, &QComboBox::currentIndexChanged, this, &DevicePanel::MaterialChosen);
    for (QCheckBox* box : {FullDepletionBox, LeaveOutLossyBox}) {
        connect(box, &QCheckBox::toggled, this, &DevicePanel::SettingsEdited);
    }
    connect(ModelBox, &QComboBox::activated, this, &DevicePanel::SettingsEdited);
    problemLabel = new QLabel(this);
    problemLabel->setWordWrap(true);
    problemLabel->setStyleSheet(QStringLiteral("color: #a05a00"));
    problemLabel->hide();
    column->addWidget(problemLabel);
    MaterialChosen();
}

void DevicePanel::MaterialChosen() {
    const Material& material =
        KnownMaterials()[static_cast<std::size_t>(MaterialBox->currentIndex())];
    const NumberSettings numbers;
    ConductionEdit->setPlaceholderText(
        Placeholder(material.parameters.conductionDensity300K, numbers));
    ValenceEdit->setPlaceholderText(Placeholder(material.parameters.valenceDensity300K, numbers));
    MobilityEdit->setPlaceholderText(
        material.parameters.electronMobility
            ? Placeholder(material.parameters.electronMobility, numbers) + QStringLiteral(" / ") +
                  Placeholder(material.parameters.holeMobility, numbers)
            : QStringLiteral("なし"));
    if (material.parameters.relativePermittivity) {
        emit PermittivityChosen(*material.parameters.relativePermittivity);
    }
    emit SettingsEdited();
}

DeviceSettings DevicePanel::Settings(const NumberSettings& numbers, std::string& problem) const {
    const Material& material =
        KnownMaterials()[static_cast<std::size_t>(MaterialBox->currentIndex())];
    MaterialParameters given;
    given.conductionDensity300K = Typed(ConductionEdit, "N_c", numbers, problem);
    given.valenceDensity300K = Typed(ValenceEdit, "N_v", numbers, problem);
    given.electronMobility = given.holeMobility = Typed(MobilityEdit, "μ", numbers, problem);
    DeviceSettings settings;
    settings.material = WithOverrides(material.parameters, given);
    settings.materialGiven = material.asciiName != "other" || given.conductionDensity300K ||
                             given.valenceDensity300K || given.electronMobility;
    settings.temperatureK = Typed(TemperatureEdit, "温度", numbers, problem);
    settings.bias = Typed(BiasEdit, "バイアス", numbers, problem);
    settings.fullDepletion = FullDepletionBox->isChecked();
    settings.losses.fitted =
        ModelBox->currentIndex() == 1 ? CapacitanceCircuit::Series : CapacitanceCircuit::Parallel;
    settings.losses.seriesResistance = Typed(SeriesResistanceEdit, "R_s", numbers, problem);
    if (const std::optional<double> threshold = Typed(ThresholdEdit, "閾値", numbers, problem)) {
        if (*threshold > 0.0 && *threshold < 90.0) {
            settings.losses.thresholdDegrees = *threshold;
        } else {
            problem += std::string(problem.empty() ? "" : "、") + "閾値 (0〜90° の間)";
        }
    }
    settings.losses.leaveOutLossy = LeaveOutLossyBox->isChecked();
    return settings;
}

void DevicePanel::ShowProblem(const std::string& problem) {
    problemLabel->setText(
        problem.empty() ? QString() : Text(problem + " は使える数ではないため使っていません"));
    problemLabel->setVisible(!problem.empty());
}

DeviceQuantityView::DeviceQuantityView(QWidget* parent) : QWidget(parent) {
    lines = new QFormLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
}

void DeviceQuantityView::Show(const CurveResult* row, const NumberSettings& numbers) {
    while (lines->rowCount() > 0) {
        lines->removeRow(0);
    }
    QStringList shown;
    if (row) {
        for (const DeviceLine& line : DeviceLines(*row, numbers)) {
            auto* value = new QLabel(Text(line.text), this);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            lines->addRow(Text(line.label), value);
            shown << Text(line.label + "=" + line.text);
        }
    }
    const QString report = QStringLiteral("DeviceQuantities ") + shown.join(QStringLiteral("; "));
    if (report != lastReport) {
        lastReport = report;
        qCDebug(deviceLog).noquote() << report;
    }
}
