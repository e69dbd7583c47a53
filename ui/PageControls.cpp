/*
 * Hands every caller one shared PageControls, built on the first call.
 */
#include "ui/PageControls.h"

PageControls& PageControls::Get() {
    static PageControls controls;
    return controls;
}
