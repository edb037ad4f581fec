#pragma once
// Makes the persistent transition objects in the scene being built: the iris on its own
// canvas "IrisCanvas" (mask "Iris" with the covers round it and its "BackGround" with two rings)
// and the logo circles on "LogoCirclesCanvas" (element "Circles", hidden). Both survive scene
// loads, so only the first scene that makes them keeps them: a later copy of the iris removes
// itself, a later copy of the circles stays inert. Returns the component made (see ::instance for
// the live one).
#include "core/transitions/iris_transition.h"
#include "core/transitions/logo_circles.h"

IrisTransition* CreateIrisTransition();
LogoCircles* CreateLogoCircles();
