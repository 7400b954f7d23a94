// The shipped files are compiled into this library's resources (":/schema/...",
// ":/texts/...", ":/sample/..."); Qt registers them in every program that links it.
