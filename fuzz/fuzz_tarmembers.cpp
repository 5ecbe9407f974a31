// Randomised search over the package member check. Archives are built from
// a small alphabet of names and link targets ("..", ".", nested folders,
// absolute targets, hard links to links), sometimes with a header byte
// changed afterwards. Oracle: whatever the check accepts, the host's tar
// unpacks inside its folder, or fails on it (the installer then refuses it)
// without writing outside. A finding is kept in the sandbox's "findings"
// folder and named in the failure.
#include "tests/support/sandbox.h"
#include "tests/support/update_service.h"

#include "UpdateManager/tarmembers.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

struct Member {
    char type;  // '0' file, '1' hard link, '2' symbolic link, '5' directory
    std::string name;
    std::string link;
};

void octal(char* field, size_t length, unsigned long long value)
{
    std::snprintf(field, length, "%0*llo", int(length - 1), value);
}

void sealChecksum(char* header)
{
    std::memset(header + 148, ' ', 8);
    unsigned sum = 0;
    for (size_t i = 0; i < 512; ++i)
        sum += static_cast<unsigned char>(header[i]);
    std::snprintf(header + 148, 8, "%06o", sum);
    header[155] = ' ';
}

// A ustar stream of the members (names of at most 99 characters).
std::string tarOf(const std::vector<Member>& members)
{
    std::string out;
    for (const Member& m : members) {
        char header[512] = {};
        std::strncpy(header, m.name.c_str(), 99);
        octal(header + 100, 8, m.type == '5' ? 0755 : 0644);
        octal(header + 108, 8, 0);
        octal(header + 116, 8, 0);
        const std::string data = m.type == '0' ? "data" : "";
        octal(header + 124, 12, data.size());
        octal(header + 136, 12, 0);
        header[156] = m.type;
        std::strncpy(header + 157, m.link.c_str(), 99);
        std::memcpy(header + 257, "ustar\0" "00", 8);
        sealChecksum(header);
        out.append(header, 512);
        if (!data.empty()) {
            std::string block(512, '\0');
            block.replace(0, data.size(), data);
            out += block;
        }
    }
    out.append(1024, '\0');
    return out;
}

bool writeGzip(const std::string& path, const std::string& data)
{
    gzFile file = ::gzopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = ::gzwrite(file, data.data(), unsigned(data.size())) == int(data.size());
    return ::gzclose(file) == Z_OK && ok;
}

class Generator {
public:
    explicit Generator(unsigned seed) : random(seed) {}

    std::string path(bool forTarget)
    {
        static const char* const parts[] = {"a", "b", "c", "..", ".", "a", "b"};
        std::string out = forTarget && pick(8) == 0 ? "/" : "";
        const int depth = 1 + pick(3);
        for (int i = 0; i < depth; ++i)
            out += std::string(i ? "/" : "") + parts[pick(7)];
        return out;
    }

    std::vector<Member> members()
    {
        std::vector<Member> out;
        const int count = 1 + pick(6);
        for (int i = 0; i < count; ++i) {
            static const char types[] = {'0', '1', '2', '2', '5'};
            const char type = types[pick(5)];
            std::string link;
            if (type == '2')
                link = path(true);
            else if (type == '1')
                link = out.empty() || pick(3) == 0 ? path(true) : out[size_t(pick(int(out.size())))].name;
            out.push_back({type, path(false), link});
        }
        return out;
    }

    int pick(int n) { return int(random() % unsigned(n)); }

private:
    std::mt19937 random;
};

std::string describe(const std::vector<Member>& members)
{
    std::string out;
    for (const Member& m : members)
        out += std::string("  ") + m.type + " " + m.name + (m.link.empty() ? "" : " -> " + m.link) + "\n";
    return out;
}

int fromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

TEST(TarMembersFuzz, WhatIsAcceptedUnpacksInside)
{
    namespace fs = std::filesystem;
    const int iterations = fromEnvironment("FUZZ_ITERATIONS", 2000);
    const unsigned seed = unsigned(fromEnvironment("FUZZ_SEED", int(std::random_device()())));
    std::printf("seed %u, %d archives\n", seed, iterations);
    Generator generate(seed);
    const std::string work = testsupport::sandboxRoot() + "/fuzz";
    const std::string findings = testsupport::sandboxRoot() + "/findings";
    fs::create_directories(findings);
    int accepted = 0;
    int refusedByTar = 0;
    for (int i = 0; i < iterations; ++i) {
        const std::vector<Member> members = generate.members();
        std::string tar = tarOf(members);
        if (generate.pick(10) == 0) {  // one header byte changed
            const size_t at = size_t(generate.pick(int(tar.size() - 1024)));
            tar[at] = char(generate.pick(256));
            if (generate.pick(2) == 0)
                sealChecksum(&tar[at - at % 512]);
        }
        fs::remove_all(work);
        fs::create_directories(work + "/scratch");
        const std::string archive = work + "/a.tar.gz";
        ASSERT_TRUE(writeGzip(archive, tar));
        std::string reason;
        if (!tarMembersStayInside(archive, reason))
            continue;
        std::string why;
        bool tarFailed = false;
        const bool inside = testsupport::hostTarUnpacksInside(archive, work + "/scratch", why, &tarFailed);
        if (inside && tarFailed)
            ++refusedByTar;
        else if (inside)
            ++accepted;
        if (!inside) {
            const std::string kept = findings + "/finding-" + std::to_string(i) + ".tar.gz";
            fs::copy_file(archive, kept, fs::copy_options::overwrite_existing);
            ADD_FAILURE() << "accepted, but tar unpacks outside: " << why << "\nmembers:\n"
                          << describe(members) << "kept as " << kept;
        }
    }
    std::printf("%d of %d archives accepted and unpacked inside, %d more refused by tar\n", accepted, iterations,
                refusedByTar);
}

}  // namespace
