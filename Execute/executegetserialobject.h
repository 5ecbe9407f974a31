#ifndef EXECUTE_EXECUTEGETSERIALOBJECT_H
#define EXECUTE_EXECUTEGETSERIALOBJECT_H

#include <QString>

#ifdef SIMULATED_DEVICE
#include <functional>
#endif

class SerialObject;

// The accessor through which pages reach the one link to the motion board:
// ExecuteGetSerialObject()->serial(). The link is asked for once, when the
// accessor is built; when there is none the user is told to reboot and
// serial() stays null for the rest of the run.
class CExecuteGetSerialObject
{
public:
    // Error codes shown when no link can be had.
    static constexpr int kNoLinkCode = 4097;
    static constexpr int kUnexpectedFailureCode = 4098;

    CExecuteGetSerialObject();
    ~CExecuteGetSerialObject();

    CExecuteGetSerialObject(const CExecuteGetSerialObject&) = delete;
    CExecuteGetSerialObject& operator=(const CExecuteGetSerialObject&) = delete;

    SerialObject* serial();

    // Asks the link for its instance and keeps it; throws a QString that
    // carries kNoLinkCode when there is none.
    SerialObject* getSerialObject();

    // The text shown for an error code.
    static QString errorText(int code);

#ifdef SIMULATED_DEVICE
    // Simulated device only: replaces the call that obtains the link.
    // An empty function restores SerialObject::getInstance.
    static void setLinkSource(std::function<SerialObject*()> source);
#endif

private:
    SerialObject* m_serial;
};

// The one accessor of the process, built on first use.
CExecuteGetSerialObject* ExecuteGetSerialObject();

#endif
