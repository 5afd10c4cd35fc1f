// The Qt code's shared precompiled headers are built with this empty source
// (naipera_share_qt_headers in cmake/NaiperaHelpers.cmake): a target to build
// them needs one.
