#ifndef TOOLS_LOG_H
#define TOOLS_LOG_H

#include <QString>
#include <QtGlobal>

#include <mutex>
#include <string>

// The program's log file: one line per message, "yyyy.MM.dd hh:mm:ss.zzz"
// (UTC), a level tag and the text. The file is rotated when it has reached
// maxSize bytes, keeping name.1 (newest) to name.maxFiles (oldest).
//
// Every operation that can fail returns the negated system error number and
// reports on standard error; success is 0 (getFileSize: the size).
class Log {
public:
    Log(const char* dir, const char* name, int maxSize, int maxFiles);
    ~Log();

    int openLog();
    int closeLog();
    int getFileSize();
    int shiftFiles();
    // Appends one line; safe to call from any thread.
    int saveLog(QtMsgType type, const QString& msg);

    // Lowest message type that reaches the file (0 debug ... 3 fatal).
    static int logType;

private:
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    int openLocked();

    std::string directory;
    std::string name;
    int maxSize;
    int maxFiles;
    int fd;
    std::string path;
    std::mutex lock;
};

// The process's one log object; null until start-up has created it.
extern Log* logFlag;

#endif
