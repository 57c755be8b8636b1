#pragma once
// Loads ahead what templates will need, a little at a time, so that building one later reads no
// file, parses no JSON and waits on no image: each Step takes one template, parses it into the
// template cache (its nested templates queue after it) and resolves the assets its fields name
// ("spr:", "clip:", "font:", ... whatever resolvers are installed), which the preloader then holds.
// A file that does not load is skipped here; building it reports the error as before.
//
//   TemplatePreloader preload;
//   preload.AddFolder("popups");          // every template below templates/popups
//   each frame: preload.Step();           // one template per frame
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TemplatePreloader {
public:
    // A template path as Template::Instantiate takes it ("popups/PopupWin", "tpl:..." or with ".json").
    void Add(std::string_view path);
    // Every .json file below the template folder's `folder`, in name order.
    void AddFolder(std::string_view folder);
    // Preloads the next template; false when none was left.
    bool Step();
    bool done() const { return queue_.empty(); }
    size_t templatesLoaded() const { return loaded_; }
    size_t assetsHeld() const { return held_.size(); }
    // Lets go of the held assets (the template cache keeps the parsed files).
    void Release() { held_.clear(); }

    // Called with each asset as it is first resolved, e.g. to upload a sprite's texture ahead.
    std::function<void(std::string_view reference, const std::shared_ptr<void>& asset)> onAsset;

private:
    std::deque<std::string> queue_;
    std::set<std::string, std::less<>> seen_;  // normalised template paths and asset references
    std::vector<std::shared_ptr<void>> held_;
    size_t loaded_ = 0;
};

}  // namespace engine
