#pragma once

// The other markets' history by file download.
