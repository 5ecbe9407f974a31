#ifndef TOOLS_TOOL_H
#define TOOLS_TOOL_H

#include <QString>

// Text helpers of the frame.
class Tool {
public:
    // Decodes "\xHH" byte escapes (as network tools print non-ASCII names)
    // into UTF-8 text.
    static QString strToUtf_8(const QString& s);
    // True when every character is a decimal digit or "." (also for "").
    static bool isDigitStr(QString s);
};

#endif
