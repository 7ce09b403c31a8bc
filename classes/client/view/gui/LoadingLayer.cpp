/*
 * Supplies the empty default body of the progress hook; a subclass overrides it to react.
 */
#include "view/gui/LoadingLayer.h"

void CLoadingLayer::OnLoadStep(int) {}
