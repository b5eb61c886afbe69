#include "ui/ProgramIdentity.h"

#include <QFileInfo>

ProgramIdentity IdentityOfProgramFile(const QString& path) {
    const QString fileName = QFileInfo(path).fileName();
    const QString stem = fileName.section('.', 0, 0);
    // The first character may be a surrogate pair, which must stay whole.
    const qsizetype firstLength = !stem.isEmpty() && stem.front().isHighSurrogate() ? 2 : 1;
    return {stem.left(firstLength) + stem.mid(firstLength).toLower(), fileName};
}
