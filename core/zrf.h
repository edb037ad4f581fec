#pragma once
// ZRF::X: the general routines every subsystem uses, one header per concern. Include the
// one you need, or this header for all of them.
#include "core/zrf_arrays.h"
#include "core/zrf_dates.h"
#include "core/zrf_device.h"
#include "core/zrf_file_names.h"
#include "core/zrf_frame_rate.h"
#include "core/zrf_level_cache.h"
#include "core/zrf_movie_quality.h"
#include "core/zrf_numbers.h"
#include "core/zrf_options.h"
#include "core/zrf_paths.h"
#include "core/zrf_screen.h"
#include "core/zrf_text_file.h"
#include "core/zrf_tracker_lists.h"
