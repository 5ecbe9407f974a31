#ifndef TESTS_SUPPORT_CORPUS_H
#define TESTS_SUPPORT_CORPUS_H

// Real slicer output kept beside the source tree (../shared/testdata); the
// build names its place (testdataDir()). Tests read the files from there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// The G-code files of the corpus, by name.
const std::vector<std::string>& corpusFileNames();
// Full path of a corpus file; empty when it is not there.
std::string corpusFile(const std::string& name);
// True under CI (environment CI=true), where a missing corpus is a failure.
bool missingCorpusFails();

}  // namespace testsupport

// Gives the path of a corpus file, or leaves the test: skipped on a machine
// without the corpus, failed under CI.
#define REQUIRE_CORPUS_FILE(var, name)                                                   \
    const std::string var = testsupport::corpusFile(name);                              \
    if (var.empty()) {                                                                   \
        if (testsupport::missingCorpusFails())                                           \
            FAIL() << "slicer test data missing: " << (name);                            \
        GTEST_SKIP() << "slicer test data not present: " << (name);                      \
    }

#endif
