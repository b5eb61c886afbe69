// The file dialogs and message boxes: the dialog logic answered by the test, the Save and Open
// wiring of the window, and the real Qt dialogs that the program shows.

#include "chart/TFastLineSeries.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/WindowTestCase.h"
#include "ui/FileDialogs.h"
#include "ui/QtUserDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(MessageKind)

namespace {

const QString kFilter = "ソースファイル(*.cpp,*.c,*.h)|*.cpp;*.c;*.h|すべてのファイル(*,*)|*,*";

} // namespace

class DialogTest : public WindowTestCase {
    Q_OBJECT

private:
    QTemporaryDir folder;
    QString InFolder(const QString& name) const { return folder.filePath(name); }

private slots:

    void filterText_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<QStringList>>("patterns");
        QTest::newRow("the window's")
            << kFilter << QStringList{"ソースファイル(*.cpp,*.c,*.h)", "すべてのファイル(*,*)"}
            << QList<QStringList>{{"*.cpp", "*.c", "*.h"}, {"*"}};
        QTest::newRow("caption without patterns")
            << "Text|*.txt|Orphan" << QStringList{"Text"} << QList<QStringList>{{"*.txt"}};
        QTest::newRow("empty") << "" << QStringList{} << QList<QStringList>{};
    }

    void filterText() {
        QFETCH(QString, filter);
        QFETCH(QStringList, captions);
        QFETCH(QList<QStringList>, patterns);
        const std::vector<FileTypeFilter> parsed = ParseFileFilter(filter);
        QCOMPARE(parsed.size(), static_cast<std::size_t>(captions.size()));
        for (std::size_t entry = 0; entry < parsed.size(); ++entry) {
            QCOMPARE(parsed[entry].caption, captions.at(static_cast<qsizetype>(entry)));
            QCOMPARE(parsed[entry].patterns, patterns.at(static_cast<qsizetype>(entry)));
        }
    }

    void dialogKeepsItsLastConfirmedUse() {
        TFileDialog& dialog = *Form().SaveDialog1;
        QCOMPARE(dialog.Filter(), kFilter);
        QCOMPARE(dialog.FilterIndex(), 1);
        QVERIFY(!dialog.Execute());
        QCOMPARE(dialog.FileName(), QString());
        driver->Dialogs().Queue(ChooseName("/tmp/jcv/params", 1));
        QVERIFY(dialog.Execute());
        QCOMPARE(dialog.FileName(), QString("/tmp/jcv/params"));
        QCOMPARE(dialog.FilterIndex(), 2);
        QVERIFY(!dialog.Execute());
        QCOMPARE(dialog.FileName(), QString("/tmp/jcv/params"));

        const std::vector<FileDialogRequest>& asked = driver->Dialogs().requests;
        QCOMPARE(asked.size(), std::size_t{3});
        QCOMPARE(asked[0].mode, FileDialogMode::Save);
        QCOMPARE(asked[0].selectedFilter, 0);
        QCOMPARE(asked[0].folder, QString());
        QCOMPARE(asked[0].filters.size(), std::size_t{2});
        QCOMPARE(asked[2].selectedFilter, 1);
        QCOMPARE(asked[2].folder, QString("/tmp/jcv"));
        QCOMPARE(Form().OpenDialog1->FileName(), QString()); // the two keep their names apart
    }

    void cancelledSaveOrOpenDoesNothing() {
        driver->TypeParameters(kFirstExample);
        Form().Save1->trigger();
        Form().Open1->trigger();
        QCOMPARE(driver->Dialogs().requests.size(), std::size_t{2});
        QCOMPARE(driver->Dialogs().requests[1].mode, FileDialogMode::Open);
        QVERIFY(driver->Dialogs().messages.empty());
        QCOMPARE(Form().Edit1->text(), QString("1"));
        QCOMPARE(Form().Edit11->text(), QString());
        QCOMPARE(Form().Series2->Count(), 0);
        QVERIFY(Form().isVisible());
    }

    void saveThenOpenThroughTheWindow() {
        driver->TypeParameters(kFirstExample);
        driver->Dialogs().Queue(ChooseName(InFolder("params"), 0));
        Form().Save1->trigger();
        QCOMPARE(FileBytes(InFolder("params")), QByteArray("1\r\n11.9\r\n0.8\r\n16\r\n1\r\n"));

        QVERIFY(OpenWindow());
        driver->Dialogs().Queue(ChooseName(InFolder("params"), 0));
        Form().Open1->trigger();
        QCOMPARE(Form().Edit1->text(), QString("1.0000"));
        QCOMPARE(Form().Edit2->text(), QString("11.9000"));
        QCOMPARE(Form().Edit11->text(), QString("9.52"));
        QCOMPARE(Form().Edit8->text(), QString("0.105042016806723"));
        QCOMPARE(Form().Series2->Count(), 16);
        QCOMPARE(Form().Series1->Count(), 16);
        QVERIFY(driver->Dialogs().messages.empty());
    }

    void fileFailuresShowTheSimpleMessageBoxAndTheWindowStays_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("name");
        QTest::newRow("open a missing file") << false << "missing";
        QTest::newRow("open a folder") << false << ".";
        QTest::newRow("save into a missing folder") << true << "no/such/folder/params";
    }

    void fileFailuresShowTheSimpleMessageBoxAndTheWindowStays() {
        QFETCH(bool, save);
        QFETCH(QString, name);
        driver->TypeParameters(kFirstExample);
        driver->Dialogs().Queue(ChooseName(InFolder(name), 0));
        (save ? Form().Save1 : Form().Open1)->trigger();
        QCOMPARE(driver->Dialogs().messages.size(), std::size_t{1});
        QCOMPARE(driver->Dialogs().messages[0].kind, MessageKind::Notice);
        QCOMPARE(driver->Dialogs().messages[0].caption, kTestIdentity.title);
        QCOMPARE(driver->Dialogs().messages[0].text, QString("ファイルのオープンに失敗しました!!"));
        QVERIFY(Form().isVisible());
        QCOMPARE(Form().Edit1->text(), QString("1"));
        Click(Form().Button1);
        QCOMPARE(Form().Edit11->text(), QString("9.52"));
    }

    void saveOfAFieldThatIsNoNumberShowsTheExceptionDisplay() {
        driver->Dialogs().Queue(ChooseName(InFolder("never"), 0));
        Form().Save1->trigger();
        QCOMPARE(driver->Dialogs().messages.size(), std::size_t{1});
        QCOMPARE(driver->Dialogs().messages[0].kind, MessageKind::Exception);
        QCOMPARE(driver->Dialogs().messages[0].text, QString("'' は浮動小数点数ではありません."));
        QVERIFY(!QFile::exists(InFolder("never")));
    }

    // The real file dialog: captions exactly as given, the all-files entry listing every file,
    // a typed name kept as typed.
    void realFileDialog() {
        const QTemporaryDir files;
        for (const char* name : {"a.cpp", "b.txt", "noext", "x,y"}) {
            QFile file(files.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        FileDialogRequest request{FileDialogMode::Save, ParseFileFilter(kFilter), 0, files.path()};
        WhenModalShown([](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            QCOMPARE(types->count(), 2);
            QCOMPARE(types->itemText(0), QString("ソースファイル(*.cpp,*.c,*.h)"));
            QCOMPARE(types->itemText(1), QString("すべてのファイル(*,*)"));
            QCOMPARE(types->currentIndex(), 0);
            QTRY_COMPARE(ListedNames(*dialog), QStringList{"a.cpp"});
            QTest::keyClick(types, Qt::Key_Down);
            QTRY_COMPARE(ListedNames(*dialog), (QStringList{"a.cpp", "b.txt", "noext", "x,y"}));
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            name->setText("b.txt"); // an existing file is replaced without a question
            QTest::keyClick(name, Qt::Key_Return);
        });
        const auto chosen = QtUserDialogs().ChooseFile(request);
        QVERIFY(chosen.has_value());
        QCOMPARE(chosen->fileName, files.filePath("b.txt"));
        QCOMPARE(chosen->filter, 1);

        request.selectedFilter = 1;
        WhenModalShown([](QWidget* modal) {
            auto* dialog = static_cast<QFileDialog*>(modal);
            QCOMPARE(dialog->findChild<QComboBox*>("fileTypeCombo")->currentIndex(), 1);
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            name->setText("params");
            QTest::keyClick(name, Qt::Key_Return);
        });
        QCOMPARE(QtUserDialogs().ChooseFile(request)->fileName, files.filePath("params"));

        WhenModalShown([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
        QVERIFY(!QtUserDialogs().ChooseFile(request).has_value());
    }

    void realMessageBoxes_data() {
        QTest::addColumn<MessageKind>("kind");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("overTheWindow");
        QTest::newRow("exception display")
            << MessageKind::Exception << int(QMessageBox::Critical) << true;
        QTest::newRow("math error") << MessageKind::MathError << int(QMessageBox::Critical) << true;
        QTest::newRow("simple message box")
            << MessageKind::Notice << int(QMessageBox::NoIcon) << false;
    }

    void realMessageBoxes() {
        QFETCH(MessageKind, kind);
        QFETCH(int, icon);
        QFETCH(bool, overTheWindow);
        Form().Edit5->setFocus();
        TForm1* form = &Form();
        WhenModalShown([=](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QString("Junction-cv"));
            QCOMPARE(box->text(), QString("<b>'x'</b>"));
            QCOMPARE(box->textFormat(), Qt::PlainText);
            QCOMPARE(int(box->icon()), icon);
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            QCOMPARE(box->parentWidget() == form, overTheWindow);
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->standardButton(box->buttons().constFirst()), QMessageBox::Ok);
            // A click that goes the way of the window system's clicks is blocked meanwhile.
            const QPoint onButton1 = form->Button1->mapTo(form, form->Button1->rect().center());
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, onButton1);
            QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
        });
        QtUserDialogs().ShowMessage(kind, "Junction-cv", "<b>'x'</b>");
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(form));
        QCOMPARE(QApplication::focusWidget(), Form().Edit5);
        QVERIFY(driver->Dialogs().messages.empty());
    }
};

QTEST_MAIN(DialogTest)
#include "DialogTest.moc"
