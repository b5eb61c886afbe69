#include "ui/analysis/ImportDialog.h"

#include "analysis/fit/FlatBand.h"
#include "analysis/measured/ColumnAlternatives.h"
#include "analysis/measured/MeasuredDataError.h"
#include "analysis/measured/MeasuredUnits.h"
#include "platform/DecimalTexts.h"
#include "platform/Exceptions.h"
#include "platform/NumberToText.h"
#include "platform/TextToNumber.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kPreviewRows = 12;
constexpr std::size_t kListedMetadata = 8;
constexpr std::size_t kListedCurves = 6;
const QColor kVoltageColour(214, 234, 255);
const QColor kCapacitanceColour(255, 228, 196);

constexpr FieldSeparator kSeparators[] = {FieldSeparator::Tab, FieldSeparator::Semicolon,
                                          FieldSeparator::Comma, FieldSeparator::WhiteSpace};
constexpr char kDecimalMarks[] = {'.', ','};
constexpr int kVoltExponents[] = {0, -3};
const std::optional<Polarity> kPolarities[] = {std::nullopt, Polarity::N, Polarity::P};

// The references offered by name, each as ReferenceNamed reads it; the last entry takes a
// potential typed in volts vs SHE.
struct OfferedReference {
    const char* shown;
    const char* reference;
};
constexpr OfferedReference kOfferedReferences[] = {
    {"指定なし", ""}, {"Ag/AgCl (sat. KCl)", "Ag/AgCl"},
    {"SCE", "SCE"},   {"Hg/HgO (1 M NaOH)", "Hg/HgO"},
    {"RHE", "RHE"},   {"SHE", "SHE"}};
const QString kTypedReference = QStringLiteral("電位を入力 (V vs SHE)");

constexpr int kDialogWidth = 760;
constexpr int kDialogHeight = 640;
constexpr int kPreviewHeight = 220;      // seven rows
constexpr int kLeastPreviewHeight = 100; // three rows
// The title bar and borders a window manager adds around the dialog.
constexpr int kFrameAllowance = 48;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

template <typename Value, std::size_t Size>
int IndexOf(const Value (&values)[Size], const Value& value) {
    return static_cast<int>(std::find(values, values + Size, value) - values);
}

QString ColumnTitle(const MeasuredTable& table, std::size_t column) {
    return column < table.columnNames.size() && !table.columnNames[column].empty()
               ? Text(table.columnNames[column])
               : QStringLiteral("列 %1").arg(column + 1);
}

// The columns a table's choices and preview show: every column of its rows, two at least.
std::size_t ShownColumns(const MeasuredTable& table) {
    return std::max<std::size_t>(table.columnCount, 2);
}

QComboBox* Box(const QStringList& entries, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItems(entries);
    return box;
}

std::string VoltageHeading(const MeasuredImport& import) {
    const std::vector<std::string>& names = import.table.columnNames;
    return import.columns.voltage < names.size() ? names[import.columns.voltage] : std::string();
}

// A field's number, none when it is empty; the error names the field.
std::optional<double> ReadField(const QLineEdit* field, const QString& name,
                                const NumberSettings& settings) {
    const std::string text = field->text().trimmed().toStdString();
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        return TextToNumber(text, settings);
    } catch (const Exception& failure) {
        throw EMeasuredDataError(name.toStdString() + ": " + failure.Message());
    }
}

} // namespace

ImportDialog::ImportDialog(std::string content, MeasuredImport proposed,
                           const NumberSettings& numberSettings, QWidget* parent)
    : QDialog(parent), bytes(std::move(content)), import(std::move(proposed)),
      settings(numberSettings) {
    setObjectName("ImportDialog");
    setWindowTitle(QStringLiteral("測定データの読み込み"));
    auto* layout = new QVBoxLayout(this);
    SummaryLabel = new QLabel(this);
    SummaryLabel->setWordWrap(true);
    layout->addWidget(SummaryLabel);
    layout->addLayout(FormatRow());
    layout->addLayout(ColumnsRow());
    ColumnNotesLabel = new QLabel(this);
    ColumnNotesLabel->setWordWrap(true);
    layout->addWidget(ColumnNotesLabel);
    layout->addWidget(ElectrodeBox());
    Preview = new QTableWidget(this);
    Preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Preview->setTabKeyNavigation(false); // Tab goes on to the fields; the arrows move in it
    Preview->verticalHeader()->setVisible(true);
    Preview->setMinimumHeight(kPreviewHeight);
    layout->addWidget(Preview, 1);
    layout->addWidget(MetadataBox());
    layout->addWidget(RejectedArea());
    CurvesLabel = new QLabel(this);
    CurvesLabel->setWordWrap(true);
    layout->addWidget(CurvesLabel);
    ProblemLabel = new QLabel(this);
    ProblemLabel->setWordWrap(true);
    ProblemLabel->setStyleSheet(QStringLiteral("color: #b00000"));
    ProblemLabel->hide();
    layout->addWidget(ProblemLabel);
    QDialogButtonBox* buttons = Buttons();
    layout->addWidget(buttons);
    SetTabOrder(buttons);

    for (QComboBox* box : {SeparatorBox, DecimalBox}) {
        connect(box, &QComboBox::activated, this, &ImportDialog::Reread);
    }
    for (QComboBox* box :
         {VoltageColumnBox, CapacitanceColumnBox, VoltageUnitBox, CapacitanceUnitBox, BasisBox}) {
        connect(box, &QComboBox::activated, this, &ImportDialog::ChoicesChanged);
    }
    connect(ElectrochemicalBox, &QCheckBox::toggled, this, &ImportDialog::ShowElectrodeFields);
    connect(ReferenceBox, &QComboBox::currentIndexChanged, this,
            &ImportDialog::ShowElectrodeFields);
    PolarityBox->setCurrentIndex(IndexOf(kPolarities, import.polarity));
    if (import.ph) {
        PhEdit->setText(Text(NumberToText(*import.ph, settings)));
    }
    ShowProposedConvention();
    ShowImport();
    SizeToScreen();
}

// As tall as its parts need, within the screen: on a low screen (1366 × 768) the preview gives
// up rows so that the buttons stay in sight.
void ImportDialog::SizeToScreen() {
    const QScreen* shown = parentWidget() ? parentWidget()->screen() : screen();
    const int room = shown->availableGeometry().height() - kFrameAllowance;
    const int excess = minimumSizeHint().height() - room;
    if (excess > 0) {
        Preview->setMinimumHeight(std::max(kLeastPreviewHeight, kPreviewHeight - excess));
    }
    resize(kDialogWidth, std::min(kDialogHeight, room));
}

QHBoxLayout* ImportDialog::FormatRow() {
    auto* format = new QHBoxLayout;
    SeparatorBox = Box({"タブ", "セミコロン (;)", "カンマ (,)", "空白"}, this);
    DecimalBox = Box({"ピリオド (.)", "カンマ (,)"}, this);
    format->addWidget(new QLabel(QStringLiteral("区切り"), this));
    format->addWidget(SeparatorBox);
    format->addWidget(new QLabel(QStringLiteral("小数点"), this));
    format->addWidget(DecimalBox);
    format->addStretch();
    return format;
}

QHBoxLayout* ImportDialog::ColumnsRow() {
    auto* columns = new QHBoxLayout;
    VoltageColumnBox = new QComboBox(this);
    CapacitanceColumnBox = new QComboBox(this);
    VoltageUnitBox = Box({"V", "mV"}, this);
    QStringList units;
    for (const CapacitanceUnit unit : kCapacitanceUnits) {
        units << Text(UnitSymbol(unit));
    }
    CapacitanceUnitBox = Box(units, this);
    BasisBox = Box({"素子あたり", "cm² あたり"}, this);
    columns->addWidget(new QLabel(QStringLiteral("V の列"), this));
    columns->addWidget(VoltageColumnBox);
    columns->addWidget(VoltageUnitBox);
    columns->addWidget(new QLabel(QStringLiteral("C の列"), this));
    columns->addWidget(CapacitanceColumnBox);
    columns->addWidget(CapacitanceUnitBox);
    columns->addWidget(BasisBox);
    columns->addStretch();
    return columns;
}

QGroupBox* ImportDialog::ElectrodeBox() {
    auto* electrode = new QGroupBox(QStringLiteral("極性と電気化学"), this);
    auto* rows = new QVBoxLayout(electrode);
    auto* first = new QHBoxLayout;
    PolarityBox = Box({"自動 (1/C² の傾きから)", "n 型", "p 型"}, electrode);
    ElectrochemicalBox =
        new QCheckBox(QStringLiteral("電気化学 (V は参照電極に対する電極電位 E)"), electrode);
    first->addWidget(new QLabel(QStringLiteral("極性"), electrode));
    first->addWidget(PolarityBox);
    first->addSpacing(16);
    first->addWidget(ElectrochemicalBox);
    first->addStretch();
    rows->addLayout(first);
    auto* second = new QHBoxLayout;
    ReferenceBox = new QComboBox(electrode);
    ReferenceOffsetEdit = new QLineEdit(electrode);
    ReferenceOffsetEdit->setPlaceholderText(QStringLiteral("V vs SHE"));
    ReferenceOffsetEdit->setMaximumWidth(90);
    PhEdit = new QLineEdit(electrode);
    PhEdit->setPlaceholderText(QStringLiteral("RHE 基準に"));
    PhEdit->setMaximumWidth(90);
    second->addWidget(new QLabel(QStringLiteral("参照電極"), electrode));
    second->addWidget(ReferenceBox);
    second->addWidget(ReferenceOffsetEdit);
    second->addSpacing(16);
    second->addWidget(new QLabel(QStringLiteral("pH"), electrode));
    second->addWidget(PhEdit);
    second->addStretch();
    rows->addLayout(second);
    ProposalLabel = new QLabel(electrode);
    ProposalLabel->setWordWrap(true);
    rows->addWidget(ProposalLabel);
    return electrode;
}

QGroupBox* ImportDialog::MetadataBox() {
    auto* metadata = new QGroupBox(QStringLiteral("メタデータ (使う前に確かめてください)"), this);
    auto* form = new QFormLayout(metadata);
    MetadataLabel = new QLabel(metadata);
    MetadataLabel->setWordWrap(true);
    MetadataLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(MetadataLabel);
    auto* area = new QHBoxLayout;
    AreaEdit = new QLineEdit(metadata);
    UseAreaBox = new QCheckBox(QStringLiteral("S に使う"), metadata);
    area->addWidget(AreaEdit);
    area->addWidget(UseAreaBox);
    form->addRow(QStringLiteral("電極面積 S (mm²)"), area);
    FrequencyEdit = new QLineEdit(metadata);
    form->addRow(QStringLiteral("周波数 (Hz)"), FrequencyEdit);
    TemperatureEdit = new QLineEdit(metadata);
    form->addRow(QStringLiteral("温度 (K)"), TemperatureEdit);
    return metadata;
}

// The rejected lines at most ten, each cut to 80 characters; the area scrolls rather than
// growing past the screen.
QScrollArea* ImportDialog::RejectedArea() {
    RejectedLabel = new QLabel(this);
    RejectedLabel->setWordWrap(true);
    RejectedLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* rejectedArea = new QScrollArea(this);
    rejectedArea->setWidget(RejectedLabel);
    rejectedArea->setWidgetResizable(true);
    rejectedArea->setMaximumHeight(160);
    rejectedArea->setObjectName("RejectedArea");
    return rejectedArea;
}

QDialogButtonBox* ImportDialog::Buttons() {
    auto* buttons = new QDialogButtonBox(this);
    LoadButton = buttons->addButton(QStringLiteral("読み込む"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("読み込まない"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

// Tab follows the layout: format, columns, polarity and electrode, the preview, the metadata's
// fields, the buttons.
void ImportDialog::SetTabOrder(QDialogButtonBox* buttons) {
    QList<QWidget*> order{SeparatorBox,
                          DecimalBox,
                          VoltageColumnBox,
                          VoltageUnitBox,
                          CapacitanceColumnBox,
                          CapacitanceUnitBox,
                          BasisBox,
                          PolarityBox,
                          ElectrochemicalBox,
                          ReferenceBox,
                          ReferenceOffsetEdit,
                          PhEdit,
                          Preview,
                          AreaEdit,
                          UseAreaBox,
                          FrequencyEdit,
                          TemperatureEdit};
    for (QAbstractButton* button : buttons->buttons()) {
        order << button;
    }
    for (qsizetype index = 1; index < order.size(); ++index) {
        setTabOrder(order[index - 1], order[index]);
    }
}

// Another separator or decimal mark: the bytes read again; a reading without rows keeps the old.
void ImportDialog::Reread() {
    const TableFormat format{kSeparators[SeparatorBox->currentIndex()],
                             kDecimalMarks[DecimalBox->currentIndex()]};
    try {
        MeasuredImport again = ReadImport(bytes, import.source, format);
        again.sheet = import.sheet;
        again.areaMm2 = import.areaMm2;
        again.frequencyHz = import.frequencyHz;
        again.temperatureK = import.temperatureK;
        const bool sameVoltage = VoltageHeading(again) == VoltageHeading(import);
        import = std::move(again);
        if (!sameVoltage) {
            ShowProposedConvention();
        }
    } catch (const Exception& failure) {
        SummaryLabel->setText(
            QStringLiteral("この区切りと小数点では読めません: %1").arg(Text(failure.Message())));
        return;
    }
    ShowImport();
}

// Another V column is proposed again as a potential or a bias; the user's choice of either
// stands while V stays the same column.
void ImportDialog::ChoicesChanged() {
    const std::string voltage = VoltageHeading(import);
    import = WithChoices();
    if (VoltageHeading(import) != voltage) {
        ProposeConvention(import);
        ShowProposedConvention();
    }
    ShowImport();
}

MeasuredImport ImportDialog::WithChoices() const {
    MeasuredImport chosen = import;
    chosen.columns.voltage =
        static_cast<std::size_t>(std::max(0, VoltageColumnBox->currentIndex()));
    chosen.columns.capacitance =
        static_cast<std::size_t>(std::max(0, CapacitanceColumnBox->currentIndex()));
    chosen.units.voltExponent = kVoltExponents[VoltageUnitBox->currentIndex()];
    chosen.units.capacitance = {
        kCapacitanceUnits.at(static_cast<std::size_t>(CapacitanceUnitBox->currentIndex())),
        BasisBox->currentIndex() == 0 ? CapacitanceBasis::PerDevice
                                      : CapacitanceBasis::PerSquareCentimetre};
    return chosen;
}

// Each part shown anew from the import; the boxes are set with their signals blocked, so that
// only the user's choices read the import again.
void ImportDialog::ShowImport() {
    ShowFormat();
    ShowColumnChoices();
    QStringList notes;
    for (const std::string& note : ColumnAlternativeNotes(import.table, import.columns)) {
        notes << Text(note);
    }
    ColumnNotesLabel->setText(notes.isEmpty() ? QString()
                                              : notes.join(QStringLiteral("。")) +
                                                    QStringLiteral(" (列の欄で選べます)"));
    ColumnNotesLabel->setVisible(!notes.isEmpty());
    ShowPreview();
    ShowMetadata();
    ShowRejected();
    ShowCurves();
}

void ImportDialog::ShowFormat() {
    const MeasuredTable& table = import.table;
    SummaryLabel->setText(QStringLiteral("%1: %2、%3 行の数値、区切りは%4、小数点は「%5」")
                              .arg(Text(import.source), Text(EncodingName(table.encoding)))
                              .arg(table.rows.size())
                              .arg(Text(SeparatorName(table.format.separator)))
                              .arg(QChar(table.format.decimalMark)));
    const QSignalBlocker separator(SeparatorBox);
    const QSignalBlocker decimal(DecimalBox);
    SeparatorBox->setCurrentIndex(IndexOf(kSeparators, table.format.separator));
    DecimalBox->setCurrentIndex(IndexOf(kDecimalMarks, table.format.decimalMark));
}

void ImportDialog::ShowColumnChoices() {
    const QSignalBlocker blockers[] = {
        QSignalBlocker(VoltageColumnBox), QSignalBlocker(CapacitanceColumnBox),
        QSignalBlocker(VoltageUnitBox), QSignalBlocker(CapacitanceUnitBox),
        QSignalBlocker(BasisBox)};
    const MeasuredTable& table = import.table;
    const std::size_t columns = ShownColumns(table);
    for (QComboBox* box : {VoltageColumnBox, CapacitanceColumnBox}) {
        box->clear();
        for (std::size_t column = 0; column < columns; ++column) {
            box->addItem(ColumnTitle(table, column));
        }
    }
    VoltageColumnBox->setCurrentIndex(static_cast<int>(import.columns.voltage));
    CapacitanceColumnBox->setCurrentIndex(static_cast<int>(import.columns.capacitance));
    VoltageUnitBox->setCurrentIndex(IndexOf(kVoltExponents, import.units.voltExponent));
    CapacitanceUnitBox->setCurrentIndex(
        static_cast<int>(std::find(kCapacitanceUnits.begin(), kCapacitanceUnits.end(),
                                   import.units.capacitance.unit) -
                         kCapacitanceUnits.begin()));
    BasisBox->setCurrentIndex(import.units.capacitance.basis == CapacitanceBasis::PerDevice ? 0
                                                                                            : 1);
}

void ImportDialog::ShowPreview() {
    const MeasuredTable& table = import.table;
    const std::size_t columns = ShownColumns(table);
    Preview->clear();
    Preview->setColumnCount(static_cast<int>(columns));
    const int rows = static_cast<int>(std::min<std::size_t>(table.rows.size(), kPreviewRows));
    Preview->setRowCount(rows);
    QStringList lines;
    for (std::size_t column = 0; column < columns; ++column) {
        QString title = ColumnTitle(table, column);
        if (column == import.columns.voltage) {
            title = QStringLiteral("V ▶ ") + title;
        } else if (column == import.columns.capacitance) {
            title = QStringLiteral("C ▶ ") + title;
        }
        Preview->setHorizontalHeaderItem(static_cast<int>(column), new QTableWidgetItem(title));
    }
    for (int row = 0; row < rows; ++row) {
        const TableRow& values = table.rows[static_cast<std::size_t>(row)];
        lines << QString::number(values.line);
        for (std::size_t column = 0; column < values.values.size() && column < columns; ++column) {
            auto* item = new QTableWidgetItem(Text(NumberToText(values.values[column], settings)));
            if (column == import.columns.voltage) {
                item->setBackground(kVoltageColour);
            } else if (column == import.columns.capacitance) {
                item->setBackground(kCapacitanceColour);
            }
            Preview->setItem(row, static_cast<int>(column), item);
        }
    }
    Preview->setVerticalHeaderLabels(lines);
    Preview->resizeColumnsToContents();
}

void ImportDialog::ShowMetadata() {
    const MeasuredTable& table = import.table;
    QStringList metadata;
    for (std::size_t index = 0; index < table.metadata.size() && index < kListedMetadata; ++index) {
        const MetadataEntry& entry = table.metadata[index];
        metadata << QStringLiteral("%1行目: %2%3")
                        .arg(entry.line)
                        .arg(Text(EscapedExcerpt(entry.key)),
                             entry.value.empty()
                                 ? QString()
                                 : QStringLiteral(" = ") + Text(EscapedExcerpt(entry.value)));
    }
    if (table.metadata.size() > kListedMetadata) {
        metadata << QStringLiteral("ほか %1 行").arg(table.metadata.size() - kListedMetadata);
    }
    MetadataLabel->setText(metadata.isEmpty() ? QStringLiteral("メタデータはありません")
                                              : metadata.join('\n'));
    const auto show = [this](QLineEdit* field, const std::optional<double>& value) {
        field->setText(value ? Text(NumberToText(*value, settings)) : QString());
    };
    show(AreaEdit, import.areaMm2);
    UseAreaBox->setChecked(import.areaMm2.has_value());
    show(FrequencyEdit, import.frequencyHz);
    show(TemperatureEdit, import.temperatureK);
}

void ImportDialog::ShowRejected() {
    const std::vector<RejectedLine>& rejected = import.table.rejected;
    RejectedLabel->setText(rejected.empty() ? QStringLiteral("読めない行はありません")
                                            : Text(RejectedLinesMessage(rejected)));
    LoadButton->setText(rejected.empty() ? QStringLiteral("読み込む")
                                         : QStringLiteral("飛ばして読み込む"));
}

void ImportDialog::ShowCurves() {
    const SweepSplit split = CurvesOf(import);
    QStringList names;
    for (std::size_t index = 0; index < split.curves.size() && index < kListedCurves; ++index) {
        names << QStringLiteral("%1 (%2 点)")
                     .arg(Text(split.curves[index].name))
                     .arg(split.curves[index].rows.size());
    }
    if (split.curves.size() > kListedCurves) {
        names << QStringLiteral("ほか %1 本").arg(split.curves.size() - kListedCurves);
    }
    QString curves =
        QStringLiteral("曲線 %1 本: %2").arg(split.curves.size()).arg(names.join("、"));
    for (const std::string& note : LeftOutNotes(split.leftOut)) {
        curves += QStringLiteral("\n") + Text(note);
    }
    if (!ColumnsNamed(import.table, import.columns)) {
        curves +=
            QStringLiteral("\n見出しから V と C の列を決められませんでした: 列を確かめてください");
    }
    CurvesLabel->setText(curves);
}

// The convention and reference as the V column's heading proposes them, and why.
void ImportDialog::ShowProposedConvention() {
    const QSignalBlocker electrochemical(ElectrochemicalBox);
    const QSignalBlocker reference(ReferenceBox);
    ElectrochemicalBox->setChecked(import.convention == VoltageConvention::Electrode);
    ReferenceBox->clear();
    for (const OfferedReference& offered : kOfferedReferences) {
        ReferenceBox->addItem(QString::fromUtf8(offered.shown),
                              QString::fromUtf8(offered.reference));
    }
    ReferenceBox->addItem(kTypedReference);
    const std::optional<ReferenceElectrode> known = ReferenceNamed(import.reference);
    int chosen = 0; // 指定なし
    if (known && IsTypedOffset(*known)) {
        chosen = ReferenceBox->count() - 1;
        ReferenceOffsetEdit->setText(Text(NumberToText(known->potentialVsShe, settings)));
    } else if (!import.reference.empty()) {
        chosen = -1;
        for (int index = 0; index < ReferenceBox->count() - 1 && chosen < 0; ++index) {
            if (ReferenceText(ReferenceBox->itemData(index).toString().toStdString()) ==
                ReferenceText(import.reference)) {
                chosen = index;
            }
        }
        if (chosen < 0) {
            // Named by the heading but not offered: kept as written, on no known scale.
            chosen = 1;
            ReferenceBox->insertItem(chosen,
                                     Text(ReferenceText(import.reference)) +
                                         (known ? QString() : QStringLiteral(" (電位は不明)")),
                                     Text(import.reference));
        }
    }
    ReferenceBox->setCurrentIndex(chosen);
    const QString heading = Text(VoltageHeading(import));
    ProposalLabel->setText(
        import.convention == VoltageConvention::Electrode
            ? QStringLiteral("V の見出し「%1」は電極電位なので、電気化学として読みます%2")
                  .arg(heading, import.reference.empty()
                                    ? QString()
                                    : QStringLiteral(" (参照電極は見出しのとおり)"))
            : QString());
    ProposalLabel->setVisible(!ProposalLabel->text().isEmpty());
    ShowElectrodeFields();
}

// The reference and pH apply to an electrode only; a typed reference takes its potential, and
// potentials vs RHE need no pH.
void ImportDialog::ShowElectrodeFields() {
    const bool electrode = ElectrochemicalBox->isChecked();
    const bool typed = ReferenceBox->currentIndex() == ReferenceBox->count() - 1;
    ReferenceBox->setEnabled(electrode);
    ReferenceOffsetEdit->setEnabled(electrode && typed);
    ReferenceOffsetEdit->setVisible(typed);
    const std::optional<ReferenceElectrode> reference =
        typed ? std::nullopt : ReferenceNamed(ReferenceBox->currentData().toString().toStdString());
    PhEdit->setEnabled(electrode && !(reference && reference->reversible));
}

std::string ImportDialog::ChosenReference() const {
    if (ReferenceBox->currentIndex() != ReferenceBox->count() - 1) {
        return ReferenceBox->currentData().toString().toStdString();
    }
    const QString name = QStringLiteral("参照電極の電位 (V vs SHE)");
    const std::optional<double> offset = ReadField(ReferenceOffsetEdit, name, settings);
    if (!offset) {
        throw EMeasuredDataError(name.toStdString() + "を入力してください");
    }
    return ShortestText(*offset);
}

MeasuredImport ImportDialog::Confirmed() const {
    MeasuredImport confirmed = WithChoices();
    confirmed.areaMm2 = UseAreaBox->isChecked()
                            ? ReadField(AreaEdit, QStringLiteral("電極面積 S"), settings)
                            : std::nullopt;
    if (confirmed.areaMm2 && !(*confirmed.areaMm2 > 0.0)) {
        throw EMeasuredDataError("電極面積 S は正の数でなければなりません");
    }
    confirmed.frequencyHz = ReadField(FrequencyEdit, QStringLiteral("周波数"), settings);
    confirmed.temperatureK = ReadField(TemperatureEdit, QStringLiteral("温度"), settings);
    confirmed.polarity = kPolarities[PolarityBox->currentIndex()];
    confirmed.reference.clear();
    confirmed.ph.reset();
    confirmed.convention =
        ElectrochemicalBox->isChecked() ? VoltageConvention::Electrode : VoltageConvention::Device;
    if (confirmed.convention == VoltageConvention::Electrode) {
        confirmed.reference = ChosenReference();
        if (PhEdit->isEnabled()) {
            confirmed.ph = ReadField(PhEdit, QStringLiteral("pH"), settings);
        }
    }
    return confirmed;
}

void ImportDialog::accept() {
    try {
        (void)Confirmed();
    } catch (const Exception& failure) {
        ProblemLabel->setText(Text(failure.Message()));
        ProblemLabel->show();
        return;
    }
    QDialog::accept();
}
