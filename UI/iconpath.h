#ifndef UI_ICONPATH_H
#define UI_ICONPATH_H

#include <QString>

// Where the pages' icons lie in the program's resources.
inline const QString ICON_PATH = QStringLiteral(":/Resource/icon/");

#endif
