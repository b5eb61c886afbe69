// A long random session through the real window, offscreen: random texts typed into random
// fields, the two buttons, Open and Save with their dialogs answered at random (cancel included)
// and with file failures injected, locale changes and repaints of the growing charts. After
// every step the window must be alive, no exception may have escaped, every message must be one
// the step can give, and every file must hold exactly its old or its new complete content.
//
// JCV_RANDOM_SESSION_ACTIONS (default 20000) and JCV_RANDOM_SESSION_SEED (default 20240611)
// choose a longer or another session; a failure names the seed and the step to replay it. QtTest
// stops a test function after five minutes, so a long session raises that too:
//   JCV_RANDOM_SESSION_ACTIONS=1000000 QTEST_FUNCTION_TIMEOUT=36000000 ./RandomSessionTest

#include "chart/TFastLineSeries.h"
#include "paramfile/ParameterFile.h"
#include "paramfile/UnreadValuesNotice.h"
#include "platform/FormatNumber.h"
#include "platform/TextToNumber.h"
#include "tests/reliability/RandomTexts.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/WindowDriver.h"
#include "ui/ExceptionDisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>

namespace {

const QString kOpenFailure = QStringLiteral("ファイルのオープンに失敗しました!!");
const QString kWriteFailure = QStringLiteral("ファイルの書き込みに失敗しました!!");

long long EnvironmentNumber(const char* name, long long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoll(value) : fallback;
}

// The file the writer must produce for these values: "%.6g" lines ended by CR LF.
QByteArray ParameterFileFor(const std::array<double, 5>& values) {
    QByteArray content;
    for (const double value : values) {
        char buffer[32];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr;
        content += QByteArray(buffer, static_cast<qsizetype>(end - buffer)) + "\r\n";
    }
    return content;
}

// The messages of the calculation's own failures, as the exception display shows them.
const std::set<QString>& CalculationFailureTexts() {
    static const std::set<QString> kTexts = [] {
        std::set<QString> all;
        for (const std::string& message : {EZeroDivide().Message(), EOverflow().Message(),
                                           EInvalidOp().Message(), EOutOfMemory().Message()}) {
            all.insert(QString::fromStdString(ExceptionDisplayText(message)));
        }
        return all;
    }();
    return kTexts;
}

struct Figures {
    long long actions = 0;
    long long typed = 0;
    long long clicks = 0;
    long long saves = 0;
    long long filesWritten = 0;
    long long opens = 0;
    long long filesRead = 0;
    long long cancels = 0;
    long long failuresInjected = 0;
    long long notices = 0;
    long long exceptionDisplays = 0;
    long long mathErrors = 0;
    long long repaints = 0;
    long long localeChanges = 0;
};

enum class SaveTarget {
    Cancel,
    File,
    FileSizeLimit,
    FullDevice,
    MissingFolder,
    Folder,
    VanishingFolder,
    LinkLoop
};
enum class OpenTarget { Cancel, File, Fixture, Unopenable, VanishingFile, ReadError };

} // namespace

class RandomSessionTest : public QObject {
    Q_OBJECT

private:
    // In memory where the system has a tmpfs: every Save ends with an fsync, which costs tens of
    // milliseconds on a disk and tells this test nothing.
    QTemporaryDir folder{QFileInfo("/dev/shm").isDir() && QFileInfo("/dev/shm").isWritable()
                             ? QStringLiteral("/dev/shm/jcv-session-XXXXXX")
                             : QDir::temp().filePath("jcv-session-XXXXXX")};
    std::unique_ptr<WindowDriver> driver;
    std::mt19937_64 random;
    std::unique_ptr<RandomTexts> texts;
    long long seed = 0;
    QString step;
    Figures figures;

    // What the window holds out of sight: the five input values, which Open keeps where the
    // file has no number, and the content of every file the session saves to.
    std::array<double, 5> inputs{};
    std::map<QString, std::optional<QByteArray>> savedFiles;
    std::vector<QString> fixtures;

    int Below(int bound) {
        return static_cast<int>(std::uniform_int_distribution<int>(0, bound - 1)(random));
    }
    template <typename Choice> const Choice& Pick(const std::vector<Choice>& choices) {
        return choices.at(static_cast<std::size_t>(Below(static_cast<int>(choices.size()))));
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    const NumberSettings& Settings() { return driver->Window().Settings(); }

    void CreateFixtures();
    void Step();
    void TypeIntoAField();
    void ClickAButton();
    void Save();
    void Open();
    void ChangeLocale();
    void Repaint();

    // ReadParameters on the field texts as they stand: stores what converts, in field order,
    // and gives the exception display's text of the first field that does not.
    std::optional<QString> ReadParameters();
    void ExpectCommandMessages(const std::vector<ShownMessage>& messages);
    void ExpectOnly(const QString& text, MessageKind kind);
    void ExpectNothingShown();
    void ExpectFilesAsSaved();
    void Count(const std::vector<ShownMessage>& messages);

private slots:
    void initTestCase();
    void randomSession();
};

void RandomSessionTest::initTestCase() {
    QVERIFY(folder.isValid());
    seed = EnvironmentNumber("JCV_RANDOM_SESSION_SEED", 20240611);
    random.seed(static_cast<std::uint64_t>(seed));
    texts = std::make_unique<RandomTexts>(random);
    driver = std::make_unique<WindowDriver>();
    QVERIFY(driver->Show());
    CreateFixtures();
    for (const QString name : {"params", "p.txt", "パラメータ.cpp", "with space.h", "sub/inner"}) {
        savedFiles[Path(name)] = std::nullopt;
    }
}

// Files the session only opens: odd contents, a sparse gigabyte, a pipe, a link loop.
void RandomSessionTest::CreateFixtures() {
    QVERIFY(QDir(folder.path()).mkdir("sub"));
    const std::vector<std::pair<QString, QByteArray>> contents = {
        {"example", "1\r\n11.9\r\n0.8\r\n16\r\n1\r\n"},
        {"three", "2 12.9 1.2"},
        {"comma", "1 11,9 0.8 16 1"},
        {"empty", ""},
        {"binary", QByteArray("\x00\x01\xff\xfe 1 2\x00 3", 12)},
        {"extremes", "1e999 1e-999 4e-324 -0 1e308"},
        {"long", "0." + QByteArray(3000, '0') + "1e3005 " + QByteArray(2000, '9') + " 1 2 3"},
        {"zeros", "0 0 0 0 0"},
    };
    for (const auto& [name, content] : contents) {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        fixtures.push_back(Path(name));
    }
    QFile sparse(Path("gigabyte"));
    QVERIFY(sparse.open(QIODevice::WriteOnly));
    QVERIFY(sparse.resize(qint64{1} << 30));
    fixtures.push_back(Path("gigabyte"));
    QVERIFY(QFile::link(Path("loop"), Path("loop")));
    QCOMPARE(mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
}

void RandomSessionTest::randomSession() {
    const long long actions = EnvironmentNumber("JCV_RANDOM_SESSION_ACTIONS", 20000);
    QElapsedTimer timer;
    timer.start();
    for (figures.actions = 0; figures.actions < actions; ++figures.actions) {
        try {
            Step();
        } catch (const std::exception& escaped) {
            QFAIL(qPrintable(QStringLiteral("an exception escaped: ") + escaped.what()));
        } catch (...) {
            QFAIL("an exception of no standard type escaped");
        }
        if (!QTest::currentTestFailed()) {
            QVERIFY2(driver->IsAlive(), "the window is gone or takes no input");
            QCOMPARE(driver->Dialogs().Unanswered(), 0);
            ExpectFilesAsSaved();
        }
        if (QTest::currentTestFailed()) {
            qWarning().noquote() << "seed" << seed << "action" << figures.actions << ":" << step;
            return;
        }
    }
    qInfo().noquote() << QStringLiteral(
                             "random session, seed %1: %2 actions in %3 s: %4 typed, %5 clicks, "
                             "%6 saves (%7 files written), %8 opens (%9 files read), %10 cancels, "
                             "%11 failures injected, %12 file messages, %13 exception displays, "
                             "%14 math-error boxes, %15 locale changes, %16 repaints; points: "
                             "Chart1 %17, Chart2 %18; nothing lost")
                             .arg(seed)
                             .arg(figures.actions)
                             .arg(static_cast<double>(timer.elapsed()) / 1000.0, 0, 'f', 1)
                             .arg(figures.typed)
                             .arg(figures.clicks)
                             .arg(figures.saves)
                             .arg(figures.filesWritten)
                             .arg(figures.opens)
                             .arg(figures.filesRead)
                             .arg(figures.cancels)
                             .arg(figures.failuresInjected)
                             .arg(figures.notices)
                             .arg(figures.exceptionDisplays)
                             .arg(figures.mathErrors)
                             .arg(figures.localeChanges)
                             .arg(figures.repaints)
                             .arg(driver->Window().Series2->Count())
                             .arg(driver->Window().Series1->Count());
}

void RandomSessionTest::Step() {
    const int choice = Below(100);
    if (choice < 42) {
        TypeIntoAField();
    } else if (choice < 60) {
        ClickAButton();
    } else if (choice < 76) {
        Save();
    } else if (choice < 92) {
        Open();
    } else if (choice < 94) {
        ChangeLocale();
    } else {
        Repaint();
    }
}

void RandomSessionTest::TypeIntoAField() {
    QLineEdit* const field = driver->Field(1 + Below(11));
    const QString text = texts->FieldText(Settings());
    step = QStringLiteral("type \"%1\" into %2").arg(text, field->objectName());
    WindowSnapshot expected = driver->Snapshot();
    Type(field, text);
    ++figures.typed;
    ExpectNothingShown();
    // Only the field typed into may change.
    expected.fields[field->objectName().mid(4).toInt() - 1] = field->text();
    QCOMPARE(driver->Snapshot(), expected);
}

void RandomSessionTest::ClickAButton() {
    const bool cv = Below(2) == 0;
    step = cv ? "click C-V特性" : "click 1/C・C-V特性";
    const WindowSnapshot before = driver->Snapshot();
    const std::optional<QString> readFailure = ReadParameters();
    Click(cv ? driver->Window().Button1 : driver->Window().Button2);
    ++figures.clicks;
    const WindowSnapshot after = driver->Snapshot();
    if (readFailure) {
        ExpectOnly(*readFailure, MessageKind::Exception);
        QCOMPARE(after, before);
        return;
    }
    const std::vector<ShownMessage> messages = driver->Dialogs().TakeMessages();
    Count(messages);
    ExpectCommandMessages(messages);
    QCOMPARE(after.fields.mid(0, 5), before.fields.mid(0, 5));
    // Each button appends to its own chart only; points are never taken away.
    QCOMPARE(cv ? after.invC2Points : after.cvPoints, cv ? before.invC2Points : before.cvPoints);
    QVERIFY(after.cvPoints >= before.cvPoints && after.invC2Points >= before.invC2Points);
}

void RandomSessionTest::Save() {
    const std::vector<SaveTarget> targets = {SaveTarget::Cancel,
                                             SaveTarget::Cancel,
                                             SaveTarget::File,
                                             SaveTarget::File,
                                             SaveTarget::File,
                                             SaveTarget::File,
                                             SaveTarget::File,
                                             SaveTarget::FileSizeLimit,
                                             SaveTarget::FileSizeLimit,
                                             SaveTarget::FullDevice,
                                             SaveTarget::MissingFolder,
                                             SaveTarget::Folder,
                                             SaveTarget::VanishingFolder,
                                             SaveTarget::LinkLoop};
    const SaveTarget target = Pick(targets);
    std::vector<QString> names;
    for (const auto& entry : savedFiles) {
        names.push_back(entry.first);
    }
    QString name = Pick(names);
    switch (target) {
    case SaveTarget::FullDevice:
        name = "/dev/full";
        break;
    case SaveTarget::MissingFolder:
        name = Path("no such folder/params");
        break;
    case SaveTarget::Folder:
        name = Path("sub");
        break;
    case SaveTarget::VanishingFolder:
        QVERIFY(QDir(folder.path()).mkdir("vanishing"));
        name = Path("vanishing/params");
        break;
    case SaveTarget::LinkLoop:
        name = Path("loop");
        break;
    default:
        break;
    }
    step = QStringLiteral("save to %1 (target %2)").arg(name).arg(static_cast<int>(target));
    const WindowSnapshot before = driver->Snapshot();
    ++figures.saves;

    if (target == SaveTarget::Cancel) {
        driver->Save(Cancel());
        ++figures.cancels;
        ExpectNothingShown();
        QCOMPARE(driver->Snapshot(), before);
        return;
    }
    const std::optional<QString> readFailure = ReadParameters();
    const QByteArray content = ParameterFileFor(inputs);
    const auto answer = [&](const FileDialogRequest& request) {
        if (target == SaveTarget::VanishingFolder) {
            QDir(Path("vanishing")).removeRecursively();
        }
        return ChooseName(name)(request);
    };
    if (target == SaveTarget::FileSizeLimit) {
        // Room for only part of the new content.
        const FileSizeLimit limit(
            static_cast<std::size_t>(Below(static_cast<int>(content.size()))));
        driver->Save(answer);
    } else {
        driver->Save(answer);
    }
    QCOMPARE(driver->Snapshot(), before);
    if (readFailure) {
        ExpectOnly(*readFailure, MessageKind::Exception);
        return;
    }
    switch (target) {
    case SaveTarget::File:
        ExpectNothingShown();
        savedFiles[name] = content;
        ++figures.filesWritten;
        return;
    case SaveTarget::FileSizeLimit:
    case SaveTarget::FullDevice:
        ++figures.failuresInjected;
        ExpectOnly(kWriteFailure, MessageKind::Notice);
        return;
    case SaveTarget::VanishingFolder:
        ++figures.failuresInjected;
        ExpectOnly(kOpenFailure, MessageKind::Notice);
        return;
    default:
        ExpectOnly(kOpenFailure, MessageKind::Notice);
        return;
    }
}

void RandomSessionTest::Open() {
    const std::vector<OpenTarget> targets = {
        OpenTarget::Cancel,     OpenTarget::Cancel,     OpenTarget::File,
        OpenTarget::File,       OpenTarget::File,       OpenTarget::File,
        OpenTarget::Fixture,    OpenTarget::Fixture,    OpenTarget::Fixture,
        OpenTarget::Unopenable, OpenTarget::Unopenable, OpenTarget::VanishingFile,
        OpenTarget::ReadError};
    const OpenTarget target = Pick(targets);
    std::vector<QString> names;
    for (const auto& entry : savedFiles) {
        names.push_back(entry.first);
    }
    QString name = Pick(names);
    switch (target) {
    case OpenTarget::Fixture:
        name = Pick(fixtures);
        break;
    case OpenTarget::Unopenable:
        name = Pick(std::vector<QString>{Path("sub"), Path("loop"), Path("pipe"),
                                         Path("no such file"), "/dev/zero", "/dev/null"});
        break;
    case OpenTarget::ReadError:
        name = "/proc/self/mem";
        break;
    default:
        break;
    }
    step = QStringLiteral("open %1 (target %2)").arg(name).arg(static_cast<int>(target));
    const WindowSnapshot before = driver->Snapshot();
    ++figures.opens;

    if (target == OpenTarget::Cancel) {
        driver->Open(Cancel());
        ++figures.cancels;
        ExpectNothingShown();
        QCOMPARE(driver->Snapshot(), before);
        return;
    }
    if (target == OpenTarget::VanishingFile) {
        driver->Open([&](const FileDialogRequest& request) {
            QFile::remove(name);
            return ChooseName(name)(request);
        });
        savedFiles[name] = std::nullopt;
        ++figures.failuresInjected;
    } else {
        driver->Open(ChooseName(name));
    }
    const bool readable =
        target == OpenTarget::Fixture || (target == OpenTarget::File && savedFiles[name]);
    if (!readable) {
        if (target == OpenTarget::ReadError) {
            ++figures.failuresInjected;
        }
        ExpectOnly(kOpenFailure, MessageKind::Notice);
        QCOMPARE(driver->Snapshot(), before);
        return;
    }

    // The reader itself is checked against the reading rules by its fuzz target; here it gives
    // the values the window must show.
    CalculationState state;
    state.DonorDensity = inputs[0];
    state.Permittivity = inputs[1];
    state.DiffusionPotential = inputs[2];
    state.DensityExponent = inputs[3];
    state.ElectrodeArea = inputs[4];
    std::ifstream file(QFile::encodeName(name).toStdString(), std::ios::binary);
    const int valuesRead = ReadParameterFile(file, state);
    inputs = {state.DonorDensity, state.Permittivity, state.DiffusionPotential,
              state.DensityExponent, state.ElectrodeArea};
    ++figures.filesRead;

    // A file that gave fewer than five values says so last.
    std::vector<ShownMessage> messages = driver->Dialogs().TakeMessages();
    Count(messages);
    if (const std::optional<std::string> notice = UnreadValuesNotice(valuesRead)) {
        QVERIFY(!messages.empty());
        QCOMPARE(messages.back().kind, MessageKind::Notice);
        QCOMPARE(messages.back().caption, kTestIdentity.title);
        QCOMPARE(messages.back().text, QString::fromStdString(*notice));
        messages.pop_back();
    }
    ExpectCommandMessages(messages);
    const WindowSnapshot after = driver->Snapshot();
    for (int index = 0; index < 5; ++index) {
        QCOMPARE(after.fields.at(index),
                 QString::fromStdString(FormatNumber("###0.0000", inputs.at(index), Settings())));
    }
    // One sweep appends each bias to both charts, or the command stopped before it.
    QCOMPARE(after.cvPoints - before.cvPoints, after.invC2Points - before.invC2Points);
}

void RandomSessionTest::ChangeLocale() {
    const QLocale locale = Pick(
        std::vector<QLocale>{QLocale::c(), QLocale(QLocale::German), QLocale(QLocale::French),
                             QLocale(QLocale::Japanese), QLocale(QLocale::Arabic, QLocale::Egypt)});
    step = "change the locale to " + locale.name();
    driver->Window().setLocale(locale);
    ++figures.localeChanges;
    ExpectNothingShown();
}

void RandomSessionTest::Repaint() {
    step = "repaint";
    driver->Window().update();
    driver->Window().Chart1->update();
    driver->Window().Chart2->update();
    QCoreApplication::processEvents();
    ++figures.repaints;
    ExpectNothingShown();
}

std::optional<QString> RandomSessionTest::ReadParameters() {
    const ParameterTexts fields = driver->Window().InputTexts();
    const std::string* const fieldTexts[] = {&fields.donorDensity, &fields.permittivity,
                                             &fields.diffusionPotential, &fields.densityExponent,
                                             &fields.electrodeArea};
    for (std::size_t index = 0; index < 5; ++index) {
        try {
            inputs.at(index) = TextToNumber(*fieldTexts[index], Settings());
        } catch (const Exception& failure) {
            return QString::fromStdString(ExceptionDisplayText(failure.Message()));
        }
    }
    return std::nullopt;
}

// A command that read its numbers may report math errors, and may stop at one failure of the
// calculation, which is then the last message.
void RandomSessionTest::ExpectCommandMessages(const std::vector<ShownMessage>& messages) {
    static const QRegularExpression kMathError(QStringLiteral("^\\w+: [A-Z]+ error$"));
    for (std::size_t index = 0; index < messages.size(); ++index) {
        const ShownMessage& message = messages[index];
        if (message.kind == MessageKind::MathError) {
            QCOMPARE(message.caption, kTestIdentity.fileName);
            QVERIFY2(kMathError.match(message.text).hasMatch(), qPrintable(message.text));
            continue;
        }
        QCOMPARE(message.caption, kTestIdentity.title);
        QCOMPARE(message.kind, MessageKind::Exception);
        QCOMPARE(index, messages.size() - 1);
        QVERIFY2(CalculationFailureTexts().contains(message.text), qPrintable(message.text));
    }
}

void RandomSessionTest::ExpectOnly(const QString& text, MessageKind kind) {
    const std::vector<ShownMessage> messages = driver->Dialogs().TakeMessages();
    Count(messages);
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages.front().kind, kind);
    QCOMPARE(messages.front().caption, kTestIdentity.title);
    QCOMPARE(messages.front().text, text);
}

void RandomSessionTest::ExpectNothingShown() {
    const std::vector<ShownMessage> messages = driver->Dialogs().TakeMessages();
    Count(messages);
    QVERIFY2(messages.empty(), qPrintable(messages.empty() ? QString() : messages.front().text));
}

// Every file holds exactly what its last successful Save wrote, and nothing else lies in the
// folder: no temporary file of a failed save is left behind.
void RandomSessionTest::ExpectFilesAsSaved() {
    std::set<QString> expected = {"sub", "loop", "pipe", "gigabyte"};
    for (const QString& fixture : fixtures) {
        expected.insert(QFileInfo(fixture).fileName());
    }
    std::set<QString> expectedInSub;
    for (const auto& [name, content] : savedFiles) {
        QFile file(name);
        if (!content) {
            QVERIFY2(!file.exists(), qPrintable(name + " exists"));
            continue;
        }
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        QCOMPARE(file.readAll(), *content);
        const QString relative = QDir(folder.path()).relativeFilePath(name);
        (relative.startsWith("sub/") ? expectedInSub : expected).insert(QFileInfo(name).fileName());
    }
    const auto entries = [](const QString& path) {
        const QStringList list = QDir(path).entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot);
        return std::set<QString>(list.begin(), list.end());
    };
    QCOMPARE(entries(folder.path()), expected);
    QCOMPARE(entries(Path("sub")), expectedInSub);
}

void RandomSessionTest::Count(const std::vector<ShownMessage>& messages) {
    for (const ShownMessage& message : messages) {
        switch (message.kind) {
        case MessageKind::Notice:
            ++figures.notices;
            break;
        case MessageKind::Exception:
            ++figures.exceptionDisplays;
            break;
        case MessageKind::MathError:
            ++figures.mathErrors;
            break;
        }
    }
}

QTEST_MAIN(RandomSessionTest)
#include "RandomSessionTest.moc"
