#ifndef WIFIDEVICE_UPLOADFILE_H
#define WIFIDEVICE_UPLOADFILE_H

#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <string>

// The file a slicer upload is received into. The bytes go to one hidden
// temporary file in "/data" (an upload never creates a dot name, so no
// stored file can have it) and reach the job's own name only once they are
// all there and flushed to storage: a job file under its final name is
// always whole, and a failed upload leaves an older file of that name alone.
class UploadFile
{
public:
    UploadFile() = default;
    // Discards a file that was neither completed nor discarded.
    ~UploadFile();
    UploadFile(const UploadFile&) = delete;
    UploadFile& operator=(const UploadFile&) = delete;

    // The temporary file's device path below the sandbox root.
    static std::string temporaryPath();
    // Removes what an interrupted upload left behind (a power cut, a kill).
    static void removeLeftover();

    // Creates the temporary file empty. False when it cannot be opened.
    bool open();
    // Appends len bytes. False when they could not all be written; the file
    // then holds exactly what it held before, so the packet can come again.
    bool append(const void* data, std::size_t len);
    // The bytes taken so far.
    qint64 size() const { return m_size; }
    // Flushes and closes the file, lets `stamp` mark the temporary path,
    // renames it to finalPath (an older file of that name is replaced) and
    // flushes the directory. False (temporary file removed) when it fails.
    bool complete(const std::string& finalPath, const std::function<void(const std::string&)>& stamp);
    // Closes and removes the temporary file.
    void discard();

private:
    int m_fd = -1;
    qint64 m_size = 0;
};

#endif
