#include "analysis/admittance/DeviceMatch.h"

#include <cctype>
#include <vector>

namespace {

std::vector<std::string> Words(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::vector<std::string> words;
    std::string word;
    const auto finish = [&] {
        if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    };
    for (const char character : name) {
        const auto byte = static_cast<unsigned char>(character);
        if (character == '_' || character == '-' || character == '.' || character == ' ') {
            finish();
            continue;
        }
        if (!word.empty() &&
            std::isdigit(static_cast<unsigned char>(word.back())) != std::isdigit(byte) &&
            (std::isalpha(static_cast<unsigned char>(word.back())) || std::isalpha(byte))) {
            finish();
        }
        word += static_cast<char>(std::tolower(byte));
    }
    finish();
    return words;
}

std::size_t CommonRun(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::size_t count = 0;
    while (count < a.size() && count < b.size() && a[count] == b[count]) {
        ++count;
    }
    return count;
}

} // namespace

std::optional<std::size_t> MatchingDevice(const std::string& frequencyFile,
                                          std::span<const std::string> voltageFiles) {
    const std::vector<std::string> words = Words(frequencyFile);
    std::size_t best = 0;
    std::optional<std::size_t> winner;
    bool tie = false;
    for (std::size_t index = 0; index < voltageFiles.size(); ++index) {
        const std::size_t run = CommonRun(words, Words(voltageFiles[index]));
        if (run > best) {
            best = run;
            winner = index;
            tie = false;
        } else if (run == best && run > 0) {
            tie = true;
        }
    }
    return tie ? std::nullopt : winner;
}
