// The render API layer: cached state setters, shader constants by handle,
// draws and binding caches, buffers and textures with their live lists,
// clears and resolves, device set-up, frames, release and restore.
#pragma once

#include "render/api/buffers.h"
#include "render/api/device_setup.h"
#include "render/api/draws.h"
#include "render/api/frame.h"
#include "render/api/gpu_resources.h"
#include "render/api/state_cache.h"
#include "render/api/targets.h"
#include "render/api/textures.h"
#include "render/api/view_constants.h"
