/*
 * Scoped file-size limit: the constructor ignores SIGXFSZ and lowers the soft RLIMIT_FSIZE to the
 * given byte count, keeping both old settings. A write past the limit then fails with an error
 * instead of ending the process, and the destructor puts both settings back.
 */
#include "tests/reliability/FileSizeLimit.h"

#include "platform/Exceptions.h"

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
        throw Exception("cannot limit the file size");
    }
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    sigaction(SIGXFSZ, &previousAction, nullptr);
}
