#include "tests/support/ModalDialogs.h"

#include <QApplication>
#include <QListView>
#include <QPointer>
#include <QTest>
#include <QTimer>

void WhenModalShown(const std::function<void(QWidget*)>& answer) {
    QTimer::singleShot(0, [answer] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        const QPointer<QWidget> modal = QApplication::activeModalWidget();
        answer(modal);
        if (modal && modal->isVisible()) {
            modal->close();
        }
    });
}

void WhenFileDialogShown(const std::function<void(QFileDialog&)>& answer) {
    WhenModalShown([answer](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY2(dialog != nullptr, "the modal widget is no file dialog");
        answer(*dialog);
    });
}

QStringList ListedNames(QFileDialog& dialog) {
    QStringList names;
    const auto* list = dialog.findChild<QListView*>("listView");
    if (list == nullptr) {
        return names;
    }
    const QAbstractItemModel& model = *list->model();
    for (int row = 0; row < model.rowCount(list->rootIndex()); ++row) {
        const QModelIndex entry = model.index(row, 0, list->rootIndex());
        if (entry.flags() & Qt::ItemIsEnabled) {
            names.append(entry.data().toString());
        }
    }
    names.sort();
    return names;
}
