#ifndef TESTS_SUPPORT_FAKE_MD5_H
#define TESTS_SUPPORT_FAKE_MD5_H

// The digest tool in the sandbox: by default the host's md5sum (it only
// reads); with forced mismatches every call prints a digest of its own, so
// no two digests are ever equal. Calls are logged like every fake's.
namespace testsupport {

void installMd5Tool();
void forceMd5Mismatch(bool on);

}  // namespace testsupport

#endif
