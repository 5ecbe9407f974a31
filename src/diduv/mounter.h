#ifndef DIDUV_MOUNTER_H
#define DIDUV_MOUNTER_H

#include <memory>
#include <mutex>
#include <string>

namespace diduv {

// mount(2) and umount(2). Paths are the device's own ("/dev/sda1", "/media").
class Mounter {
public:
    virtual ~Mounter() = default;
    // 0, or a negated error number.
    virtual int mount(const std::string& source, const std::string& target, const std::string& fileSystemType,
                      unsigned long flags, const std::string& options) = 0;
    // `flags` as umount2 takes them (0, or MNT_DETACH to let go of a
    // mount that open files still hold).
    virtual int unmount(const std::string& target, int flags) = 0;
};

// The mounter of this build: the system calls on the printer, the sandbox
// stand-in on the simulated device.
std::shared_ptr<Mounter> mounter();

#ifdef SIMULATED_DEVICE
// A disk of the simulated device is a folder at its device path below the
// sandbox root ("<root>/dev/sda1", usually a link to a folder of the user's).
// Mounting it makes "<root>/media" lead to that folder and records the mount
// in "<root>/proc/mounts"; unmounting leaves an empty "<root>/media" again.
// Like the kernel it refuses (EBUSY) to unmount a disk on which this process
// holds a file open, unless asked to detach lazily (MNT_DETACH): then the
// mount point is free at once and the open files stay usable until closed.
class SandboxMounter : public Mounter {
public:
    int mount(const std::string& source, const std::string& target, const std::string& fileSystemType,
              unsigned long flags, const std::string& options) override;
    int unmount(const std::string& target, int flags) override;

    // Every later mount fails with this error number (EINVAL: "not FAT");
    // 0 lets mounts succeed again.
    void setMountError(int error);

private:
    std::mutex m_mutex;
    int m_mountError = 0;
};

// Simulated device only: the mounter used from now on (nullptr restores a
// plain SandboxMounter).
void setMounter(std::shared_ptr<Mounter> newMounter);
#endif

}  // namespace diduv

#endif
