#pragma once
// The two bobbing arrows of an option list taller than its view. The
// stadium's lists show the up arrow while the view stands at its last rows
// (content offset 0), the down arrow while it stands at its first rows,
// neither in between; other lists show an arrow toward each end still out of
// view (followEnds).
#include "eng/Node.h"
#include "eng/Sprite.h"

namespace stadium {

class OptionArrows {
public:
    // Adds both arrows to `parent`, centred on `x`, 20 points in from the
    // view's top and bottom edges, each bobbing 5 points in 0.5 s steps.
    void add(eng::Node* parent, float x, float viewHeight, int z);
    // Shows the arrows for the content offset `offsetY` of a view
    // `viewHeight` high over `contentHeight` of rows.
    void follow(float offsetY, float viewHeight, float contentHeight);
    // At content offset 0 only the down arrow, at the first rows only the up
    // arrow, anywhere in between both.
    void followEnds(float offsetY, float viewHeight, float contentHeight) const;
    eng::Sprite* up() const { return mUp; }
    eng::Sprite* down() const { return mDown; }
    bool added() const { return mUp && mDown; }

private:
    eng::Sprite* mUp = nullptr;
    eng::Sprite* mDown = nullptr;
};

}  // namespace stadium
