#pragma once
// ZRF::X: the general routines every subsystem uses, one header per concern. Include the
// one you need, or this header for all of them.
#include "core/zrf/zrf_arrays.h"
#include "core/zrf/zrf_dates.h"
#include "core/zrf/zrf_device.h"
#include "core/zrf/zrf_file_names.h"
#include "core/zrf/zrf_frame_rate.h"
#include "core/zrf/zrf_level_cache.h"
#include "core/zrf/zrf_movie_quality.h"
#include "core/zrf/zrf_numbers.h"
#include "core/zrf/zrf_options.h"
#include "core/zrf/zrf_paths.h"
#include "core/zrf/zrf_screen.h"
#include "core/zrf/zrf_text_file.h"
#include "core/zrf/zrf_tracker_lists.h"
