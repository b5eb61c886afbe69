#include "ui/analysis/ImportDialog.h"

#include "analysis/measured/MeasuredDataError.h"
#include "analysis/measured/MeasuredUnits.h"
#include "platform/Exceptions.h"
#include "platform/NumberToText.h"
#include "platform/TextToNumber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
    Preview = new QTableWidget(this);
    Preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Preview->setTabKeyNavigation(false); // Tab goes on to the fields; the arrows move in it
    Preview->verticalHeader()->setVisible(true);
    Preview->setMinimumHeight(220);
    layout->addWidget(Preview, 1);
    layout->addWidget(MetadataBox());
    layout->addWidget(RejectedArea());
    CurvesLabel = new QLabel(this);
    CurvesLabel->setWordWrap(true);
    layout->addWidget(CurvesLabel);
    layout->addWidget(Buttons());

    for (QComboBox* box : {SeparatorBox, DecimalBox}) {
        connect(box, &QComboBox::activated, this, &ImportDialog::Reread);
    }
    for (QComboBox* box :
         {VoltageColumnBox, CapacitanceColumnBox, VoltageUnitBox, CapacitanceUnitBox, BasisBox}) {
        connect(box, &QComboBox::activated, this, &ImportDialog::ChoicesChanged);
    }
    ShowImport();
    resize(760, 640);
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
        import = std::move(again);
    } catch (const Exception& failure) {
        SummaryLabel->setText(
            QStringLiteral("この区切りと小数点では読めません: %1").arg(Text(failure.Message())));
        return;
    }
    ShowImport();
}

void ImportDialog::ChoicesChanged() {
    import = WithChoices();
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

MeasuredImport ImportDialog::Confirmed() const {
    MeasuredImport confirmed = WithChoices();
    const auto read = [this](const QLineEdit* field) -> std::optional<double> {
        const std::string text = field->text().trimmed().toStdString();
        if (text.empty()) {
            return std::nullopt;
        }
        return TextToNumber(text, settings);
    };
    confirmed.areaMm2 = UseAreaBox->isChecked() ? read(AreaEdit) : std::nullopt;
    if (confirmed.areaMm2 && !(*confirmed.areaMm2 > 0.0)) {
        throw EMeasuredDataError("電極面積 S は正の数でなければなりません");
    }
    confirmed.frequencyHz = read(FrequencyEdit);
    confirmed.temperatureK = read(TemperatureEdit);
    return confirmed;
}
