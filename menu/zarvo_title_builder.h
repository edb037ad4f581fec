#pragma once
// The title banner's objects: a canvas over the scenes (under the iris) with the panel and
// its five letter slots. Made once for the whole run; later calls give the kept banner.
class ZarvoTitle;

ZarvoTitle* CreateTitleBanner();
