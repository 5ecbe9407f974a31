#ifndef FILES_RESUMEPRINTCONFIGSAVEFILE_H
#define FILES_RESUMEPRINTCONFIGSAVEFILE_H

#include <QFile>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <thread>

class SerialObject;

namespace FILESNAMESPACE {

// Keeps "/data/.resume_print_file" holding the number of the job line from
// which a print can be taken up again after a power loss.
//
// The print thread stores the number; a writer thread, running while the
// link prints, puts it into the file about twice a second. The file is
// replaced as a whole (temporary file, fsync, rename), so a power cut leaves
// either the previous number or the new one, never an empty file. When the
// file cannot be written the writer checks and remounts the data partition.
class CResumePrintConfigSaveFile
{
public:
    // Asks the link (ExecuteGetSerialObject()) whether a job is printing.
    CResumePrintConfigSaveFile();
    // Asks isPrinting instead of the link, for hosts without a motion board.
    explicit CResumePrintConfigSaveFile(std::function<bool()> isPrinting);
    // Stops a running writer thread and waits for it to end.
    ~CResumePrintConfigSaveFile();

    // Stores the number and starts the writer thread unless one runs.
    void setResumePrintNumber(int number);
    // The number held by the file; 0 when it is missing or holds no number.
    int getResumePrintNumber();
    // Deletes the file.
    void removeResumePrintConfigFile();

    // True while a writer thread runs.
    bool isWriterRunning();

private:
    friend void* startPrintPthread(void* object);

    CResumePrintConfigSaveFile(const CResumePrintConfigSaveFile&) = delete;
    CResumePrintConfigSaveFile& operator=(const CResumePrintConfigSaveFile&) = delete;

    void createFileIfMissing();
    bool printerPrinting() const;
    void writerLoop();
    // Sleeps for ms unless the holder is being destroyed; false then.
    bool writerSleep(int ms);
    // Deletes the file; the caller holds m_mutex.
    bool removeFileLocked();

    QFile m_file;
    std::atomic<int> m_resumePrintNumber;
    pthread_mutex_t m_mutex;
    SerialObject* m_serialObject;
    // True while a writer thread runs.
    bool m_saveRowsTid;
    std::thread m_writer;

    // Makes "is a writer running?" and its start one step, and the same
    // with the writer's decision to end; guards the stop request.
    std::mutex m_writerStateMutex;
    std::condition_variable m_writerWake;
    bool m_stopWriter = false;
    std::function<bool()> m_isPrinting;
};

// The one holder of the process.
CResumePrintConfigSaveFile* ResumePrintConfigSaveFile();

// Body of the writer thread; the argument is the holder.
void* startPrintPthread(void* object);

}  // namespace FILESNAMESPACE

#endif
