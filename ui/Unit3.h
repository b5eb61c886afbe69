#pragma once

// The main window: the Designer layout of Unit3.ui, its five click handlers and the calculation
// state. The components are reached through members named like them (Edit1, Label26, Chart1 …).

#include "ui_Unit3.h"

#include "calculation/CalculationState.h"
#include "calculation/JunctionView.h"
#include "platform/NumberSettings.h"
#include "ui/MathErrorBoxes.h"
#include "ui/ProgramIdentity.h"

#include <QMainWindow>

#include <functional>

class QEvent;
struct MainWindowLink;
class TFastLineSeries;
class TOpenDialog;
class TSaveDialog;
class UserDialogs;

class TForm1 : public QMainWindow, public Ui::TForm1, public JunctionView {
    Q_OBJECT

public:
    TForm1(UserDialogs& dialogs, const ProgramIdentity& identity, QWidget* parent = nullptr);
    ~TForm1() override;

    // The components that the Designer layout cannot hold, created after it in this order.
    TFastLineSeries* Series2; // in Chart1: C against V
    TFastLineSeries* Series1; // in Chart2: 1/C² against V
    TOpenDialog* OpenDialog1;
    TSaveDialog* SaveDialog1;

    // The click handlers. Each takes the component that sent the click; none uses it.
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Exit1Click(QObject* Sender);
    void Save1Click(QObject* Sender);
    void Open1Click(QObject* Sender);

    // What a window added to this one may use of it.
    MainWindowLink Link();

    ParameterTexts InputTexts() const override;
    void SetInputTexts(const ParameterTexts& texts) override;
    void SetCvFormulaTexts(const FormulaTexts& texts) override;
    void SetInvC2FormulaTexts(const FormulaTexts& texts) override;
    PointSeries& CvSeries() override;
    PointSeries& InvC2Series() override;
    MathErrorReporter& MathErrors() override;
    const NumberSettings& Settings() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    using Handler = void (TForm1::*)(QObject*);
    template <typename Sender, typename Signal>
    void Bind(Sender* sender, Signal signal, Handler handler);
    // Runs the work and shows what it raises.
    void ShowingFailures(const std::function<void()>& work);
    void ReadNumberSettings();

    UserDialogs& dialogs;
    ProgramIdentity identity;
    MathErrorBoxes mathErrorBoxes;
    NumberSettings numberSettings;
    CalculationState State;
};
