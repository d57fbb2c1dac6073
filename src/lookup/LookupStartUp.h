#pragma once

namespace vta::lookup {

// What the start-up does for the lookups once the session is open: the shared controller
// gets the session's connection string and the query-mask file in the application folder,
// and a default mask file is written when none is there yet.
void prepareLookups();

// Hands prepareLookups to the start-up sequence (which cannot know the lookups itself).
void installLookupPreparation();

} // namespace vta::lookup
