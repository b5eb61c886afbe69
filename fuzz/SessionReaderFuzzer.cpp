// The session reader on any bytes (ReadSession, then AnalysisSession::Restore over an analysis
// already loaded): bytes it refuses are refused with its own message and leave the analysis as
// it was; a session it reads is analysed without a crash, and written again it reads back to the
// same file.

#include "analysis/AnalysisSession.h"
#include "analysis/session/SessionError.h"
#include "analysis/session/SessionFile.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

AnalysisSession Loaded() {
    AnalysisSession session;
    session.SetConstants({11.9, 1.0});
    session.Add(ReadImport("V,C\n-2,3.1e-11\n-1,3.6e-11\n0,4.5e-11\n0.2,4.9e-11\n0.4,5.5e-11\n",
                           "loaded.csv"));
    return session;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    SessionData read;
    try {
        read = ReadSession(input);
    } catch (const ESessionError&) {
        return 0; // refused whole, with its message
    }
    AnalysisSession session = Loaded();
    const std::string before = WriteSession(session.Saved());
    try {
        session.Restore(read);
    } catch (const Exception&) {
        const std::string after = WriteSession(session.Saved());
        if (after != before) {
            Mismatch("a refused session kept the analysis", input, after, before);
        }
        return 0;
    }
    session.AnalysePending();
    ResultsCsv(session.ShownResults({}));
    const std::string written = WriteSession(session.Saved());
    const std::string again = WriteSession(ReadSession(written));
    if (again != written) {
        Mismatch("a session written reads back to the same file", input, again, written);
    }
    return 0;
}
