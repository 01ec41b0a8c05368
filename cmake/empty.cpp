// Keeps the toolkit library non-empty before any shared tool code exists.
