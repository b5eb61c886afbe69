#include "tests/support/FileSystemFixtures.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned kOverridingCapabilities = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

struct Capabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

Capabilities CurrentCapabilities() {
    Capabilities capabilities;
    if (syscall(SYS_capget, &capabilities.header, capabilities.data) != 0) {
        throw Exception("cannot read the capabilities of the thread");
    }
    return capabilities;
}

void SetEffective(unsigned effective) {
    Capabilities capabilities = CurrentCapabilities();
    capabilities.data[0].effective = effective;
    if (syscall(SYS_capset, &capabilities.header, capabilities.data) != 0) {
        throw Exception("cannot set the capabilities of the thread");
    }
}

} // namespace

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jcv-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw Exception("cannot make a temporary folder");
    }
    root = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    // Folders a test made read-only must become writable again to be emptied.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
        if (entry.is_directory(error) && !entry.is_symlink(error)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        }
    }
    std::filesystem::remove_all(root, error);
}

FilePermissionsEnforced::FilePermissionsEnforced() {
    savedEffective = CurrentCapabilities().data[0].effective;
    SetEffective(savedEffective & ~kOverridingCapabilities);
}

FilePermissionsEnforced::~FilePermissionsEnforced() {
    SetEffective(savedEffective);
}

bool CanActAsNobody() {
    return geteuid() == 0 && getpwnam("nobody") != nullptr;
}

uid_t NobodyUser() {
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) {
        throw Exception("the system has no user nobody");
    }
    return nobody->pw_uid;
}

gid_t NobodyGroup() {
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) {
        throw Exception("the system has no user nobody");
    }
    return nobody->pw_gid;
}

int RunAsNobody(const std::function<void()>& work) {
    const uid_t user = NobodyUser();
    const gid_t group = NobodyGroup();
    std::fflush(nullptr); // nothing buffered is written twice
    const pid_t child = fork();
    if (child < 0) {
        throw Exception("cannot start a child process");
    }
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(user) != 0) {
            std::fputs("cannot become nobody\n", stderr);
            _exit(2);
        }
        try {
            work();
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "%s\n", failure.what());
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            throw Exception("cannot wait for the child process");
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

FileSizeLimit::FileSizeLimit(std::size_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    if (sigaction(SIGXFSZ, &ignore, &previousAction) != 0 ||
        getrlimit(RLIMIT_FSIZE, &previousLimit) != 0) {
        throw Exception("cannot limit the file size");
    }
    rlimit limit = previousLimit;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        sigaction(SIGXFSZ, &previousAction, nullptr);
        throw Exception("cannot limit the file size");
    }
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    sigaction(SIGXFSZ, &previousAction, nullptr);
}

std::string FileContent(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFileContent(const std::string& path, const std::string& content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
    file.close();
    if (!file) {
        throw Exception("cannot write the test file " + path);
    }
}

unsigned PermissionBits(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

struct stat StatusOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        throw Exception("nothing is named " + path);
    }
    return status;
}

std::string FolderListing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const std::string& name : names) {
        listing += listing.empty() ? name : " " + name;
    }
    return listing;
}
