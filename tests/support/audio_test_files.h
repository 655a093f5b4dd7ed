#pragma once
// Small sound files made on the spot for the audio tests.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quelbrin::testing {

// A fresh, empty folder under the system's temporary folder, removed again on destruction.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& relative) const { return (m_path / relative).string(); }

private:
    std::filesystem::path m_path;
};

// Writes a 16-bit PCM wave file; `sample(frame, channel)` gives each sample.
void WriteWaveFile(const std::string& path, int32_t frames, int32_t rate, int32_t channels,
                   const std::function<int16_t(int32_t frame, int32_t channel)>& sample);

// A sine tone as interleaved 16-bit samples.
std::vector<int16_t> SineTone(int32_t frames, int32_t rate, int32_t channels, double hz, double amplitude);

}  // namespace quelbrin::testing
