#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace wc {
class Image;
class RectTransform;
}  // namespace wc

namespace game {

class LevelMarker;

// The strip shown while a level waits for its start: one marker for every level of the
// run of levels that share the current level's setting, the passed ones completed and the
// current one pulsing, with cage, money and bonus icons, and the icons of this and the
// next setting at its ends. It fades out and goes when the level starts.
class LevelsInfoProgress : public wc::Component {
public:
    float markerWidth = 14;
    float markersPadding = 10;

    int numLevels() const { return numLevels_; }
    int firstLevel() const { return firstLevel_; }
    const std::vector<wc::Ref<LevelMarker>>& levelMarkers() const { return levelMarkers_; }
    // The setting id of a level number, its template index wrapped over the list.
    static int settingOf(int level);
    static int templateIndexOf(int level);

    void onCreate() override;
    void onLateUpdate() override;

private:
    void init();
    void hide();

    int numLevels_ = 5;
    int firstLevel_ = 1;
    wc::Ref<wc::GameObject> levelMarkersRt_;
    wc::Ref<LevelMarker> levelMarkerBase_;
    wc::Ref<wc::Image> leftIconImage_, rightIconImage_;
    std::vector<wc::Ref<LevelMarker>> levelMarkers_;
    bool inited_ = false;
    bool hidden_ = false;
};

}  // namespace game
