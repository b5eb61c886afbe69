#include "ui/ChartContextMenu.h"

#include "chart/ChartExport.h"
#include "chart/TChart.h"
#include "files/FileReplacement.h"
#include "platform/Exceptions.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

#include <utility>

namespace {

const FileTypeFilter kAllFiles{QStringLiteral("すべてのファイル (*)"), {QStringLiteral("*")}};

} // namespace

ChartContextMenu::ChartContextMenu(TChart& owner, QString header, UserDialogs& userDialogs,
                                   QString programTitle)
    : QObject(&owner), chart(owner), csvHeader(std::move(header)), dialogs(userDialogs),
      title(std::move(programTitle)) {
    connect(&chart, &TChart::ContextMenuAboutToShow, this, &ChartContextMenu::AddEntries);
}

void ChartContextMenu::AddEntries(QMenu* menu) {
    menu->addAction(QStringLiteral("画像をコピー"), this, &ChartContextMenu::CopyImage);
    menu->addAction(QStringLiteral("PNG 画像として保存..."), this, [this] {
        Save({QStringLiteral("PNG 画像 (*.png)"), {QStringLiteral("*.png")}},
             [this] { return ChartPng(chart, ShownSize(chart)); });
    });
    menu->addAction(QStringLiteral("SVG 画像として保存..."), this, [this] {
        Save({QStringLiteral("SVG 画像 (*.svg)"), {QStringLiteral("*.svg")}},
             [this] { return ChartSvg(chart, ShownSize(chart)); });
    });
    QAction* csv = menu->addAction(QStringLiteral("データを CSV として保存..."), this, [this] {
        Save({QStringLiteral("CSV ファイル (*.csv)"), {QStringLiteral("*.csv")}}, [this] {
            return QByteArray::fromStdString(ChartCsv(chart, csvHeader.toStdString()));
        });
    });
    csv->setEnabled(!chart.SeriesList().isEmpty());
    menu->addSeparator();
    QAction* automatic =
        menu->addAction(QStringLiteral("自動表示に戻す"), &chart, &TChart::UndoZoom);
    automatic->setEnabled(!chart.AutomaticView());
}

void ChartContextMenu::CopyImage() {
    QGuiApplication::clipboard()->setImage(ChartImage(chart, ShownSize(chart)));
}

void ChartContextMenu::Save(const FileTypeFilter& fileType,
                            const std::function<QByteArray()>& content) {
    const auto choice =
        dialogs.ChooseFile({FileDialogMode::Save, {fileType, kAllFiles}, 0, folder});
    if (!choice) {
        return;
    }
    folder = QFileInfo(choice->fileName).absolutePath();
    try {
        const QByteArray bytes = content();
        ReplaceFileContent(
            QFile::encodeName(choice->fileName).toStdString(),
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const Exception& failure) {
        dialogs.ShowMessage(MessageKind::Notice, title, QString::fromStdString(failure.Message()));
    }
}
