/*
 * Holds the one shared set of page hooks, created on first use.
 */
#include "ui/mainmenu/PageControls.h"

PageControls& PageControls::Get() {
    static PageControls controls;
    return controls;
}
