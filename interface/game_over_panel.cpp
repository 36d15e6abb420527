#include "interface/game_over_panel.h"

#include "interface/layout_rules.h"
#include "interface/panel_captions.h"
#include "interface/widgets.h"

namespace {

void PlaceCentred(int widget, double top, const LayoutFrame& f)
{
    PlaceWidget(widget, CentredLeft(widget, f), top, f);
}

}  // namespace

const char* const ABOUT_CREDIT_NAMES = "   Varlamov   Dmitri";

void LayoutGameOverPanel()
{
    const LayoutFrame f = CurrentLayoutFrame();
    PlaceCentred(375, FirstTop(PANEL_GAME_OVER, f), f);
    // Both results at the place the first one's gap gives; the button keeps
    // its place under the lost one whichever shows.
    const double resultTop = StackedTop(376, 375);
    PlaceCentred(376, resultTop, f);
    PlaceCentred(377, resultTop, f);
    PlaceCentred(378, StackedTop(378, 376), f);
}
