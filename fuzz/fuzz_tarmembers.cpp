// Randomised search over the package checks. Archives are built from a
// small alphabet of names and link targets ("..", ".", nested folders,
// absolute targets, hard links to links), some with a file whose data is
// the header of another member behind a size field that tar may read in
// another way, some with pax path or link records cut by a NUL byte, and
// some with a header byte changed afterwards. Oracle: an archive is judged
// as the installer judges it, after the host's tar has unpacked it. What the
// member check refuses is never unpacked; what it accepts, tar unpacks (or
// fails on, and the installer refuses it), and the tree tar wrote is judged;
// nothing that passes may hold a link out of its folder or a node, nor may
// tar have written beside it. A finding is kept in the sandbox's "findings"
// folder and named in the failure.
#include "tests/support/sandbox.h"
#include "tests/support/update_service.h"

#include "UpdateManager/packagetree.h"
#include "UpdateManager/tarmembers.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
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
    std::string pax;        // records of a pax header written before it
    std::string hidden;     // a file's data: the header of another member
    std::string sizeField;  // when not empty: the header's size field as written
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

// One ustar header and the data after it, padded to whole blocks.
std::string entry(char type, const std::string& name, const std::string& link, const std::string& data,
                  const std::string& sizeField = std::string())
{
    char header[512] = {};
    std::strncpy(header, name.c_str(), 99);
    octal(header + 100, 8, type == '5' ? 0755 : 0644);
    octal(header + 108, 8, 0);
    octal(header + 116, 8, 0);
    octal(header + 124, 12, data.size());
    if (!sizeField.empty()) {
        std::memset(header + 124, 0, 12);
        std::memcpy(header + 124, sizeField.data(), std::min<size_t>(12, sizeField.size()));
    }
    octal(header + 136, 12, 0);
    header[156] = type;
    std::strncpy(header + 157, link.c_str(), 99);
    std::memcpy(header + 257, "ustar\0" "00", 8);
    sealChecksum(header);
    std::string out(header, 512);
    out += data;
    out.append((512 - data.size() % 512) % 512, '\0');
    return out;
}

// A ustar stream of the members (names of at most 99 characters).
std::string tarOf(const std::vector<Member>& members)
{
    std::string out;
    for (const Member& m : members) {
        if (!m.pax.empty())
            out += entry('x', "PaxHeaders/x", "", m.pax);
        const std::string data = m.type != '0' ? "" : m.hidden.empty() ? "data" : m.hidden;
        out += entry(m.type, m.name, m.link, data, m.sizeField);
    }
    out.append(1024, '\0');
    return out;
}

// One pax record, "<length> key=value\n", its length counting itself.
std::string paxRecord(const std::string& key, const std::string& value)
{
    const size_t body = key.size() + value.size() + 3;
    size_t length = body + 1;
    while (std::to_string(length).size() + body != length)
        ++length;
    return std::to_string(length) + " " + key + "=" + value + "\n";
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

    Member member(const std::vector<Member>& before)
    {
        static const char types[] = {'0', '1', '2', '2', '5'};
        const char type = types[pick(5)];
        std::string link;
        if (type == '2')
            link = path(true);
        else if (type == '1')
            link = before.empty() || pick(3) == 0 ? path(true) : before[size_t(pick(int(before.size())))].name;
        return {type, path(false), link, "", "", ""};
    }

    std::vector<Member> members()
    {
        std::vector<Member> out;
        const int count = 1 + pick(6);
        for (int i = 0; i < count; ++i) {
            Member m = member(out);
            if (m.type == '0' && pick(6) == 0) {
                // The header of a link, node or file as this file's data,
                // behind a size field that tar reads as 512, as 0, or not.
                const Member inner = member(out);
                static const char hiddenTypes[] = {'2', '3', '6', '0'};
                const char hiddenType = pick(2) == 0 ? inner.type : hiddenTypes[pick(4)];
                m.hidden = entry(hiddenType, inner.name, inner.link, "").substr(0, 512);
                static const char* const forms[] = {"\0" "0000001000\0", "\0\0" "0000001000",
                                                    " \0" "0000001000", " 00000001000", "+IA", "0000001000 x"};
                const int form = pick(6);
                m.sizeField = std::string(forms[form], form == 4 ? 3 : 12);
            }
            if ((m.type == '1' || m.type == '2' || m.type == '5') && pick(6) == 0) {
                // A pax path or link record, perhaps cut short by a NUL.
                const std::string value = path(m.type != '5');
                const std::string cut = pick(2) == 0 ? value : value + std::string(1, '\0') + path(true);
                m.pax = paxRecord(m.type == '5' || pick(2) == 0 ? "path" : "linkpath", cut);
            }
            out.push_back(m);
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
        out += std::string("  ") + m.type + " " + m.name + (m.link.empty() ? "" : " -> " + m.link) +
               (m.pax.empty() ? "" : " (pax record)") + (m.hidden.empty() ? "" : " (a header in its data)") + "\n";
    return out;
}

int fromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

TEST(TarMembersFuzz, WhatIsAcceptedHoldsNoLinkOutNorNode)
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
    int refusedByCheck = 0;
    int refusedByTar = 0;
    int refusedByJudge = 0;
    int escapesRefusedByJudge = 0;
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
        if (!tarMembersStayInside(archive, reason)) {
            ++refusedByCheck;
            continue;
        }
        std::string why;
        bool tarFailed = false;
        const bool inside = testsupport::hostTarUnpacksInside(archive, work + "/scratch", why, &tarFailed);
        // What tar wrote beside the folder no judging afterwards takes back.
        const bool wroteBeside = why.compare(0, 9, "tar made ") == 0;
        if (inside && tarFailed) {
            ++refusedByTar;
            continue;
        }
        if (!wroteBeside && !unpackedPackageIsSafe(work + "/scratch/inside", reason)) {
            ++refusedByJudge;
            escapesRefusedByJudge += inside ? 0 : 1;
            continue;
        }
        if (inside) {
            ++accepted;
            continue;
        }
        const std::string kept = findings + "/finding-" + std::to_string(i) + ".tar.gz";
        fs::copy_file(archive, kept, fs::copy_options::overwrite_existing);
        ADD_FAILURE() << "accepted, but tar unpacks outside: " << why << "\nmembers:\n" << describe(members)
                      << "kept as " << kept;
    }
    std::printf("%d archives: %d accepted, refused %d by the member check, %d by tar, %d by the judge of the "
                "unpacked tree (%d of them holding a link out or a node)\n",
                iterations, accepted, refusedByCheck, refusedByTar, refusedByJudge, escapesRefusedByJudge);
}

}  // namespace
