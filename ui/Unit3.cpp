#include "ui/Unit3.h"

#include "calculation/Calculation.h"
#include "chart/TChart.h"
#include "chart/TFastLineSeries.h"
#include "files/FileErrors.h"
#include "paramfile/ParameterCommands.h"
#include "paramfile/UnreadValuesNotice.h"
#include "ui/ChartContextMenu.h"
#include "ui/ControlFonts.h"
#include "ui/ExceptionDisplay.h"
#include "ui/FileDialogs.h"
#include "ui/FileMenuKeys.h"
#include "ui/FramePlacement.h"
#include "ui/LabelSizing.h"
#include "ui/LocaleNumberSettings.h"
#include "ui/MainWindowLink.h"
#include "ui/UserDialogs.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPalette>

#include <optional>
#include <string>

namespace {

// Frame included, in pixels at 96 pixels per inch.
constexpr QRect kOuterGeometry(227, 184, 830, 477);

const QString kParameterFileFilter =
    QStringLiteral("ソースファイル(*.cpp,*.c,*.h)|*.cpp;*.c;*.h|すべてのファイル(*,*)|*,*");

// The window, and with it every opaque label, takes the button-face colour.
void UseButtonFaceColour(QWidget& window) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    window.setPalette(palette);
}

std::string TextOf(const QLineEdit* field) {
    return field->text().toStdString();
}

// Every text the program writes into a field goes through here. QLineEdit leaves the cursor at
// the end, which scrolls a text wider than its field to its last characters; the user is to read
// a result from its first character, so the cursor goes to the start.
void SetText(QLineEdit* field, const std::string& text) {
    field->setText(QString::fromStdString(text));
    field->setCursorPosition(0);
}

} // namespace

TForm1::TForm1(UserDialogs& userDialogs, const ProgramIdentity& programIdentity, QWidget* parent)
    : QMainWindow(parent), dialogs(userDialogs), identity(programIdentity),
      mathErrorBoxes(userDialogs, programIdentity.fileName) {
    setupUi(this);
    ApplyControlFonts(*ClientControls);
    Series2 = new TFastLineSeries(Chart1);
    Series2->setObjectName("Series2");
    Series1 = new TFastLineSeries(Chart2);
    Series1->setObjectName("Series1");
    OpenDialog1 = new TOpenDialog(dialogs, this);
    OpenDialog1->setObjectName("OpenDialog1");
    OpenDialog1->SetFilter(kParameterFileFilter);
    SaveDialog1 = new TSaveDialog(dialogs, this);
    SaveDialog1->setObjectName("SaveDialog1");
    SaveDialog1->SetFilter(kParameterFileFilter);
    // Both handle the same parameter files: Open starts where Save last saved, and back.
    SaveDialog1->ShareFolderWith(*OpenDialog1);

    UseButtonFaceColour(*this);
    for (QLabel* label : ClientControls->findChildren<QLabel*>()) {
        FitLabelToText(*label);
    }
    PlaceFrame(*this, kOuterGeometry);
    ReadNumberSettings();

    Bind(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    Bind(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    Bind(Exit1, &QAction::triggered, &TForm1::Exit1Click);
    Bind(Save1, &QAction::triggered, &TForm1::Save1Click);
    Bind(Open1, &QAction::triggered, &TForm1::Open1Click);
    AddFileMenuKeys(*this, *MainMenu2, *File1, *Open1, *Save1, *Exit1);
    new ChartContextMenu(*Chart1, QStringLiteral("V,C"), dialogs, identity.title);
    new ChartContextMenu(*Chart2, QStringLiteral("V,1/C^2"), dialogs, identity.title);
}

TForm1::~TForm1() = default;

// An Exception must not travel through Qt's event loop, so every binding hands it to the
// exception display, or a file failure to the simple message box, and the window goes on.
template <typename Sender, typename Signal>
void TForm1::Bind(Sender* sender, Signal signal, Handler handler) {
    connect(sender, signal, this,
            [this, sender, handler] { ShowingFailures([&] { (this->*handler)(sender); }); });
}

void TForm1::ShowingFailures(const std::function<void()>& work) {
    try {
        work();
    } catch (const EFileError& failure) {
        dialogs.ShowMessage(MessageKind::Notice, identity.title,
                            QString::fromStdString(failure.Message()));
    } catch (const Exception& failure) {
        ShowException(dialogs, identity.title, failure);
    }
}

void TForm1::Button1Click(QObject*) {
    ::Button1Click(State, *this);
}

void TForm1::Button2Click(QObject*) {
    ::Button2Click(State, *this);
}

void TForm1::Exit1Click(QObject*) {
    close();
}

void TForm1::Save1Click(QObject*) {
    if (SaveDialog1->Execute()) {
        SaveCommand(QFile::encodeName(SaveDialog1->FileName()).toStdString(), State, *this);
    }
}

// What the file did not give is said last, after the formulas and curves, or after the failure
// that stopped them.
void TForm1::Open1Click(QObject*) {
    if (!OpenDialog1->Execute()) {
        return;
    }
    const int valuesRead =
        OpenParameterFile(QFile::encodeName(OpenDialog1->FileName()).toStdString(), State);
    ShowingFailures([this] { ShowOpenedParameters(State, *this); });
    if (const std::optional<std::string> notice = UnreadValuesNotice(valuesRead)) {
        dialogs.ShowMessage(MessageKind::Notice, identity.title, QString::fromStdString(*notice));
    }
}

MainWindowLink TForm1::Link() {
    return {this, Chart1, Chart2, this, &dialogs, identity.title};
}

ParameterTexts TForm1::InputTexts() const {
    return {TextOf(Edit1), TextOf(Edit2), TextOf(Edit3), TextOf(Edit4), TextOf(Edit5)};
}

void TForm1::SetInputTexts(const ParameterTexts& texts) {
    SetText(Edit1, texts.donorDensity);
    SetText(Edit2, texts.permittivity);
    SetText(Edit3, texts.diffusionPotential);
    SetText(Edit4, texts.densityExponent);
    SetText(Edit5, texts.electrodeArea);
}

void TForm1::SetCvFormulaTexts(const FormulaTexts& texts) {
    SetText(Edit11, texts.coefficient);
    SetText(Edit6, texts.potential);
    SetText(Edit7, texts.exponent);
}

void TForm1::SetInvC2FormulaTexts(const FormulaTexts& texts) {
    SetText(Edit8, texts.coefficient);
    SetText(Edit9, texts.potential);
    SetText(Edit10, texts.exponent);
}

PointSeries& TForm1::CvSeries() {
    return *Chart1->SeriesList().at(0);
}

PointSeries& TForm1::InvC2Series() {
    return *Chart2->SeriesList().at(0);
}

MathErrorReporter& TForm1::MathErrors() {
    return mathErrorBoxes;
}

const NumberSettings& TForm1::Settings() const {
    return numberSettings;
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReadNumberSettings();
    }
    QMainWindow::changeEvent(event);
}

// The window's locale is the system's unless set otherwise, and Qt announces its changes.
void TForm1::ReadNumberSettings() {
    numberSettings = NumberSettingsOf(locale());
    Chart1->SetNumberSettings(numberSettings);
    Chart2->SetNumberSettings(numberSettings);
}
