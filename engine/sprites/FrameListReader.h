// Reads our atlas frame lists: Apple-style property lists naming each picture of an atlas
// image and where it lies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

// The format, as the atlas packer writes it:
//
//   <plist version="1.0">
//   <dict>
//     <key>frames</key>
//     <dict>
//       <key>tower.png</key>
//       <dict>
//         <key>frame</key>      <string>{{2,2},{64,32}}</string>
//         <key>offset</key>     <string>{0,-1}</string>
//         <key>rotated</key>    <false/>
//         <key>sourceSize</key> <string>{64,34}</string>
//       </dict>
//       ... one key and dict per picture ...
//     </dict>
//     <key>metadata</key>
//     <dict>
//       <key>textureFileName</key> <string>atlas.png</string>
//     </dict>
//   </dict>
//   </plist>
//
// A dict is a run of <key> elements, each followed by its value element. `frame` is
// "{{x,y},{w,h}}" in texture pixels from the top-left corner, w and h being the upright
// picture's size (a rotated picture is stored a quarter turn clockwise and covers h × w).
// `offset` "{x,y}" is the trimmed centre's distance from the original centre, y up.
// `rotated` is <true/> or <false/>. `sourceSize` "{w,h}" is the untrimmed size. Numbers are
// decimal, optionally signed or with a fraction. Only `frame` is required: `offset`
// defaults to {0,0}, `rotated` to false, `sourceSize` to the frame's size. Unknown keys are
// ignored; metadata and its textureFileName (relative to the list's folder) are optional.
// Any other deviation makes the whole list malformed: no frames at all.
class FrameListReader {
public:
    struct Frame {
        std::string name;
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size sourceSize;
    };
    struct FrameList {
        std::vector<Frame> frames;  // in the order of the file
        std::string textureFileName;  // empty when the metadata names none
    };

    // The frames of `text`, or nothing (and one log line naming `origin`) when malformed.
    static std::optional<FrameList> parse(const std::string& text, const std::string& origin);
};

}  // namespace engine
