#ifndef TOOLS_PATHMANAGER_H
#define TOOLS_PATHMANAGER_H

#include <QString>

// The program's own directories: where it is installed and, beside it, its
// configuration, log and test directories (each ending in a separator).
class PathManager {
public:
    enum PathKind {
        ProgramDir = 0,
        ConfigDir = 1,
        LogDir = 3,
        TestDir = 15,
        PathKindCount = 16
    };

    PathManager();

    QString path(PathKind kind) const { return m_paths[kind]; }

    void initPath();
    // Creates one directory level when it is missing; reports nothing.
    static void makeDir(QString const& path);

private:
    QString m_paths[PathKindCount];
};

#endif
