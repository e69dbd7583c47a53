#pragma once
// A sound clip found by name in the asset folder (audio/<name>.wav). Clips are shared and cached;
// the backend decodes a clip the first time it plays it.
#include <memory>
#include <string>
#include <string_view>

class AudioClip {
public:
    // The clip audio/<name>.wav under the asset folder, loaded once and cached. A missing or
    // unreadable file logs one warning per name and gives nullptr (callers play silence). A clip
    // in a package still on its way (AssetPending) is the clip as listed, silent until it lands.
    static std::shared_ptr<AudioClip> Load(std::string_view name);
    // A clip with no file behind it (tests, the null backend): a name and a length.
    static std::shared_ptr<AudioClip> Create(std::string name, double seconds);

    // Where Load looks; defaults to the asset folder (AssetDir).
    static void SetAssetDir(std::string dir);
    static const std::string& assetDir();
    // Forgets cached clips and the names already warned about.
    static void ClearCache();

    const std::string& name() const { return name_; }
    double length() const { return length_; }      // seconds
    const std::string& path() const { return path_; }  // empty for Create()d clips
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }

    AudioClip(std::string name, std::string path, double length, int channels, int frequency);

private:
    std::string name_;
    std::string path_;
    double length_;
    int channels_;
    int frequency_;
};
